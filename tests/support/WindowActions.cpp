#include "WindowActions.h"

#include "DayCountPicker.h"
#include "StartDatePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>

namespace WindowActions {

WindowAction typing(const QList<Qt::Key> &keys)
{
    return [keys](WindowDriver &driver) {
        for (const Qt::Key key : keys)
            QTest::keyClick(driver.dayCount(), key);
    };
}

WindowAction pasting(const QString &text)
{
    return [text](WindowDriver &driver) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(driver.dayCount(), Qt::Key_End);
        QTest::keyClick(driver.dayCount(), Qt::Key_V, Qt::ControlModifier);
    };
}

void nextDay(WindowDriver &driver)
{
    driver.startDate()->findChild<QCalendarWidget *>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
}

void nextMonth(WindowDriver &driver)
{
    driver.startDate()->findChild<QCalendarWidget *>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
}

void chooseByKeys(WindowDriver &driver, const QDate &date)
{
    StartDatePicker *picker = driver.startDate();
    picker->findChild<QCalendarWidget *>()->setFocus();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    while (picker->selectedDate().year() != date.year())
        press(picker->selectedDate().year() < date.year() ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
    while (picker->selectedDate().month() != date.month())
        press(picker->selectedDate().month() < date.month() ? Qt::Key_PageDown : Qt::Key_PageUp);
    if (picker->selectedDate() == date)
        return;
    press(Qt::Key_Home);
    while (picker->selectedDate().daysTo(date) >= 7)
        press(Qt::Key_Down);
    while (picker->selectedDate() < date)
        press(Qt::Key_Right);
}

} // namespace WindowActions
