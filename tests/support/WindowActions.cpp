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

} // namespace WindowActions
