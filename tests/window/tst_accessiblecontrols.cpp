#include "CalendarCells.h"
#include "DayCount.h"
#include "DayCountPicker.h"
#include "SpokenDate.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QTableView>

using namespace CalendarCells;

namespace {

// The date that a day's name, as a screen reader hears it, stands for.
QDate spokenAsDate(const QString &name)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toDate(name, QStringLiteral("dddd d MMMM yyyy"));
}

} // namespace

// The calendar and the day count as a screen reader gets them: each day named as its date, the
// focus on the day moved to, the count read whole and set as the arrows write it.
class TestAccessibleControls : public QObject
{
    Q_OBJECT

private slots:
    void theCalendarsDaysAreNamedAsDates_data()
    {
        QTest::addColumn<QDate>("selected");
        QTest::newRow("a month starting midweek") << QDate(2026, 12, 16);
        QTest::newRow("a leap February") << QDate(2028, 2, 29);
        QTest::newRow("a February of four whole weeks") << QDate(2021, 2, 1);
        QTest::newRow("a month running into a sixth week") << QDate(2026, 8, 31);
        QTest::newRow("the turn of a year") << QDate(2027, 1, 1);
    }

    void theCalendarsDaysAreNamedAsDates()
    {
        // Every day shown, those of the months either side too, is heard as its date, and each
        // heading as its weekday's name.
        QFETCH(QDate, selected);
        WindowDriver driver;
        driver.startDate()->findChild<QCalendarWidget *>()->setSelectedDate(selected);
        QTableView *grid = dayGrid(driver);
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        QDate previous;
        int selectedDays = 0;
        for (int row = 1; row < grid->model()->rowCount(); ++row) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                QAccessibleInterface *day = dayCell(grid, row, column);
                QVERIFY(day);
                const QDate date = spokenAsDate(day->text(QAccessible::Name));
                QVERIFY2(date.isValid(), qPrintable(day->text(QAccessible::Name)));
                QCOMPARE(date.day(), grid->model()->index(row, column).data().toInt());
                if (previous.isValid())
                    QCOMPARE(date, previous.addDays(1));
                previous = date;
                QCOMPARE(day->role(), QAccessible::Cell);
                QCOMPARE(day->state().selected, date == selected);
                selectedDays += day->state().selected ? 1 : 0;
                if (row == 1) {
                    QAccessibleInterface *heading = dayCell(grid, 0, column);
                    QCOMPARE(heading->role(), QAccessible::ColumnHeader);
                    QCOMPARE(heading->text(QAccessible::Name), english.dayName(date.dayOfWeek()));
                }
            }
        }
        QCOMPARE(selectedDays, 1);
        const QModelIndex current = grid->currentIndex();
        QCOMPARE(dayCell(grid, current.row(), current.column())->text(QAccessible::Name),
                 SpokenDate::withWeekday(selected));
        QVERIFY(QAccessible::queryAccessibleInterface(grid)
                    ->text(QAccessible::Description)
                    .endsWith("Selected: " + SpokenDate::withWeekday(selected)));
    }

    void movingInTheCalendarFocusesTheDayMovedTo_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("heard");
        QTest::newRow("the next day") << QDate(2026, 12, 16) << int(Qt::Key_Right) << "Thursday 17 December 2026";
        QTest::newRow("a week on") << QDate(2026, 12, 16) << int(Qt::Key_Down) << "Wednesday 23 December 2026";
        QTest::newRow("into the next month") << QDate(2026, 12, 30) << int(Qt::Key_Down) << "Wednesday 6 January 2027";
        QTest::newRow("into the month before") << QDate(2026, 12, 1) << int(Qt::Key_Up) << "Tuesday 24 November 2026";
        QTest::newRow("a month on") << QDate(2026, 12, 16) << int(Qt::Key_PageDown) << "Saturday 16 January 2027";
    }

    void movingInTheCalendarFocusesTheDayMovedTo()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(QString, heard);
        WindowDriver driver;
        driver.startDate()->findChild<QCalendarWidget *>()->setSelectedDate(from);
        QTableView *grid = dayGrid(driver);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(driver.startDate()->selectedDate(), spokenAsDate(heard));
        QAccessibleInterface *day = QAccessible::queryAccessibleInterface(grid)->focusChild();
        QVERIFY(day);
        QCOMPARE(day->text(QAccessible::Name), heard);
        QVERIFY(day->state().focused);
    }

    void theDayCountIsHeardWhole_data()
    {
        QTest::addColumn<WindowAction>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("as the window opens") << WindowAction([](WindowDriver &) {}) << "30" << QVariant(30LL);
        QTest::newRow("stepped up") << WindowAction([](WindowDriver &d) { d.pressUp(); }) << "31" << QVariant(31LL);
        QTest::newRow("stepped down by key") << WindowAction([](WindowDriver &d) {
            d.dayCount()->setFocus();
            QTest::keyClick(d.dayCount(), Qt::Key_Down);
        }) << "29" << QVariant(29LL);
        QTest::newRow("typed") << WindowAction([](WindowDriver &d) { d.typeIntoDayCount("\b\b365"); }) << "365"
                               << QVariant(365LL);
        QTest::newRow("emptied") << WindowAction([](WindowDriver &d) { d.typeIntoDayCount("\b\b"); }) << ""
                                 << QVariant();
    }

    void theDayCountIsHeardWhole()
    {
        // A spin box whose value is the count; its text comes as one run, so no digit is lost.
        // (That Up and Down are spoken is checked with a real screen reader by tests/accessibility.)
        QFETCH(WindowAction, action);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        WindowDriver driver;
        action(driver);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(driver.dayCount());
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QAccessibleTextInterface *shown = field->textInterface();
        QVERIFY(shown);
        QCOMPARE(shown->text(0, shown->characterCount()), text);
        int start = -1;
        int end = -1;
        shown->attributes(qMax(0, shown->characterCount() - 1), &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
        QCOMPARE(field->valueInterface()->currentValue(), value);
    }

    // A screen reader's value setter writes as the arrows do, within the same bounds, and like
    // typing starts no calculation.
    void aScreenReaderSetsTheDayCountAsTheArrowsWrite_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("thenTyped"); // a digit typed at the end of what it wrote
        QTest::newRow("a count") << QVariant(45) << "45"
                                 << "457";
        QTest::newRow("past three digits, kept whole") << QVariant(1000) << "1000"
                                                       << "1000";
        QTest::newRow("below zero") << QVariant(-1) << "-1"
                                    << "-1";
        QTest::newRow("the arithmetic's top")
            << QVariant(qlonglong(DayCount::highest)) << QString::number(DayCount::highest)
            << QString::number(DayCount::highest);
        QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << "30"
                                      << "307";
    }

    void aScreenReaderSetsTheDayCountAsTheArrowsWrite()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(QString, thenTyped);
        WindowDriver driver;
        QAccessibleValueInterface *field = QAccessible::queryAccessibleInterface(driver.dayCount())->valueInterface();
        QCOMPARE(field->minimumValue(), QVariant(qlonglong(DayCount::lowest)));
        QCOMPARE(field->maximumValue(), QVariant(qlonglong(DayCount::highest)));
        field->setCurrentValue(value);
        QCOMPARE(driver.dayCount()->text(), text);
        // The field's own guard holds for what it wrote: a digit more is refused past three.
        driver.dayCount()->setFocus();
        QTest::keyClick(driver.dayCount(), Qt::Key_End);
        QTest::keyClick(driver.dayCount(), Qt::Key_7);
        QCOMPARE(driver.dayCount()->text(), thenTyped);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 0);
    }
};

QTEST_MAIN(TestAccessibleControls)
#include "tst_accessiblecontrols.moc"
