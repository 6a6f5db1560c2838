#include "DayCountPicker.h"
#include "FittingButton.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

QTableView *grid(WindowDriver &driver)
{
    return driver.startDate()->calendar()->findChild<QTableView *>();
}

QString startDateOf(const HttpRequest &request)
{
    const QByteArray key = "start-date=";
    const int at = int(request.target.indexOf(key)) + int(key.size());
    return QString::fromLatin1(request.target.mid(at, request.target.indexOf('&', at) - at));
}

// The calendar on the date, as a person would have left it, with its request answered.
void startOn(WindowDriver &driver, const QDate &date)
{
    if (driver.startDate()->selectedDate() != date)
        driver.startDate()->calendar()->setSelectedDate(date);
    QVERIFY(driver.exchanges().waitUntilEnded());
    grid(driver)->setFocus();
    QVERIFY(grid(driver)->hasFocus());
}

// The request sent since `before`, if exactly one was, and the label, say the date.
void checkOneChangeTo(WindowDriver &driver, int before, const QDate &expected)
{
    QVERIFY(driver.exchanges().waitUntilEnded());
    QCOMPARE(driver.startDate()->selectedDate(), expected);
    QCOMPARE(driver.label("StartDateLabel")->text(), expected.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(driver.exchanges().sends(), before + 1);
    QCOMPARE(startDateOf(driver.server().requests().last()), expected.toString(QStringLiteral("yyyy-MM-dd")));
}

// Clicks the header's button and then the item of the menu it opens.
void choose(WindowDriver &driver, const char *button, const QString &item)
{
    QTest::mouseClick(driver.control<FittingButton>(button), Qt::LeftButton);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == item)
            chosen = action;
    }
    QVERIFY2(chosen, qPrintable(item));
    // As a person's pointer, it moves over the item until the menu highlights it (a menu just
    // opened may let the first moves pass).
    const QPoint over = menu->actionGeometry(chosen).center();
    QVERIFY(QTest::qWaitFor([&] {
        QTest::mouseMove(menu, over + QPoint(0, 1));
        QTest::mouseMove(menu, over);
        return menu->activeAction() == chosen;
    }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Sets the application's locale, for the calendar made next, until the guard goes.
auto inLocale(const QString &name)
{
    const QLocale before;
    QLocale::setDefault(QLocale(name));
    return qScopeGuard([before] { QLocale::setDefault(before); });
}

} // namespace

class TestStartDate : public QObject
{
    Q_OBJECT

private slots:
    // Typed text, however much of a date it is, changes nothing, and leaves the day that the
    // next arrow key moves from where it was.
    void typedTextNeverChangesTheDate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("then"); // Qt::Key_unknown: nothing
        QTest::newRow("ISO 8601") << "en_GB"
                                  << "2024-03-05" << Qt::Key_unknown;
        QTest::newRow("ISO 8601, then Return") << "en_GB"
                                               << "2024-03-05" << Qt::Key_Return;
        QTest::newRow("British short form") << "en_GB"
                                            << "05/03/2024" << Qt::Key_unknown;
        QTest::newRow("American short form") << "en_US"
                                             << "3/5/2024" << Qt::Key_unknown;
        QTest::newRow("day month year with spaces") << "en_GB"
                                                    << "5 3 2024" << Qt::Key_unknown;
        QTest::newRow("a day and month that exist this year") << "en_GB"
                                                              << "14 2 2027" << Qt::Key_unknown;
        QTest::newRow("month name") << "en_GB"
                                    << "5 March 2024" << Qt::Key_unknown;
        QTest::newRow("a day then Tab") << "en_GB"
                                        << "05" << Qt::Key_Tab;
        QTest::newRow("a day then Escape") << "en_GB"
                                           << "14" << Qt::Key_Escape;
        QTest::newRow("a five-digit year") << "C"
                                           << "12345-01-01" << Qt::Key_unknown;
        QTest::newRow("a negative year") << "C"
                                         << "-4714-11-25" << Qt::Key_unknown;
        QTest::newRow("pasted") << "en_GB"
                                << "" << Qt::Key_V; // Ctrl+V with a date on the clipboard
    }

    void typedTextNeverChangesTheDate()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(Qt::Key, then);
        const auto restore = inLocale(locale);
        WindowDriver driver;
        const QDate today = driver.startDate()->selectedDate();
        RETURN_IF_FAILED(startOn(driver, today));
        QTest::keyClicks(grid(driver), typed);
        if (then == Qt::Key_V) {
            QGuiApplication::clipboard()->setText(QStringLiteral("2024-03-05"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else if (then != Qt::Key_unknown) {
            QTest::keyClick(QApplication::focusWidget(), then);
        }
        if (then == Qt::Key_Tab) {
            // The keys go on to the next control, not into an editor of the calendar's.
            QCOMPARE(QApplication::focusWidget(), driver.dayCount());
            QTest::keyClicks(driver.dayCount(), QStringLiteral("7"));
            QCOMPARE(driver.dayCount()->text(), "7");
            QTest::keyClick(driver.dayCount(), Qt::Key_Backtab);
        }
        QCOMPARE(driver.startDate()->selectedDate(), today);
        QCOMPARE(driver.exchanges().sends(), 0);

        // The next key moves from the day on screen: one change, from today.
        QVERIFY(grid(driver)->hasFocus());
        QTest::keyClick(grid(driver), Qt::Key_Right);
        checkOneChangeTo(driver, 0, today.addDays(1));
    }

    void keysMoveByAMonthOrAYear_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QDate>("to"); // the date it stays on where nothing may change
        const Qt::KeyboardModifiers none;
        QTest::newRow("Ctrl+Page Up: a year back") << QDate(2026, 12, 17) << Qt::Key_PageUp
                                                   << Qt::KeyboardModifiers(Qt::ControlModifier) << QDate(2025, 12, 17);
        QTest::newRow("Shift+Page Down: a year on") << QDate(2026, 12, 17) << Qt::Key_PageDown
                                                    << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate(2027, 12, 17);
        QTest::newRow("29 February + 1 year") << QDate(2024, 2, 29) << Qt::Key_PageDown
                                              << Qt::KeyboardModifiers(Qt::ControlModifier) << QDate(2025, 2, 28);
        QTest::newRow("29 February - 1 year")
            << QDate(2024, 2, 29) << Qt::Key_PageUp << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate(2023, 2, 28);
        QTest::newRow("31 January + 1 month, leap year")
            << QDate(2024, 1, 31) << Qt::Key_PageDown << none << QDate(2024, 2, 29);
        QTest::newRow("31 January + 1 month") << QDate(2023, 1, 31) << Qt::Key_PageDown << none << QDate(2023, 2, 28);
        QTest::newRow("31 March - 1 month") << QDate(2025, 3, 31) << Qt::Key_PageUp << none << QDate(2025, 2, 28);
        QTest::newRow("31 December + 1 year") << QDate(2025, 12, 31) << Qt::Key_PageDown
                                              << Qt::KeyboardModifiers(Qt::ControlModifier) << QDate(2026, 12, 31);
        QTest::newRow("past the last year offered")
            << QDate(9999, 6, 1) << Qt::Key_PageDown << Qt::KeyboardModifiers(Qt::ControlModifier) << QDate(9999, 6, 1);
        QTest::newRow("before the first year offered")
            << QDate(1, 6, 1) << Qt::Key_PageUp << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate(1, 6, 1);
        QTest::newRow("a month before the first day offered")
            << QDate(1, 1, 15) << Qt::Key_PageUp << none << QDate(1, 1, 1);
        QTest::newRow("a month past the last day offered")
            << QDate(9999, 12, 15) << Qt::Key_PageDown << none << QDate(9999, 12, 31);
    }

    void keysMoveByAMonthOrAYear()
    {
        QFETCH(QDate, from);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QDate, to);
        WindowDriver driver;
        RETURN_IF_FAILED(startOn(driver, from));
        const int before = driver.exchanges().sends();
        QTest::keyClick(grid(driver), key, modifiers);
        if (to == from) {
            // Nothing changed and nothing was sent; the next day's key still answers.
            QCOMPARE(driver.startDate()->selectedDate(), from);
            QTest::keyClick(grid(driver), from.day() == 1 ? Qt::Key_Right : Qt::Key_Left);
            RETURN_IF_FAILED(checkOneChangeTo(driver, before, from.addDays(from.day() == 1 ? 1 : -1)));
            return;
        }
        RETURN_IF_FAILED(checkOneChangeTo(driver, before, to));
        QCOMPARE(driver.startDate()->calendar()->monthShown(), to.month());
        QCOMPARE(driver.startDate()->calendar()->yearShown(), to.year());
    }

    // The month and year menus, by mouse: each choice one date change, the day kept where the
    // month has it.
    void theHeaderChoosesMonthAndYear_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("pagesBack"); // clicks on the previous month's arrow first
        QTest::addColumn<QString>("month"); // none when empty
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("to");
        QTest::newRow("month then year") << QDate(2026, 12, 17) << 0 << "March"
                                         << "2024" << QDate(2024, 3, 17);
        QTest::newRow("ten years back") << QDate(2026, 12, 17) << 0 << ""
                                        << "2016" << QDate(2016, 12, 17);
        QTest::newRow("ten years on") << QDate(2026, 12, 17) << 0 << ""
                                      << "2036" << QDate(2036, 12, 17);
        QTest::newRow("31 January, February") << QDate(2024, 1, 31) << 0 << "February"
                                              << "" << QDate(2024, 2, 29);
        QTest::newRow("29 February, another year") << QDate(2024, 2, 29) << 0 << ""
                                                   << "2025" << QDate(2025, 2, 28);
        QTest::newRow("the month of the page shown") << QDate(2026, 1, 10) << 2 << "June"
                                                     << "" << QDate(2025, 6, 10);
    }

    void theHeaderChoosesMonthAndYear()
    {
        QFETCH(QDate, from);
        QFETCH(int, pagesBack);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QDate, to);
        const auto restore = inLocale(QStringLiteral("en_GB"));
        WindowDriver driver;
        RETURN_IF_FAILED(startOn(driver, from));
        const int before = driver.exchanges().sends();
        for (int i = 0; i < pagesBack; ++i)
            QTest::mouseClick(driver.startDate()->findChild<QToolButton *>(QStringLiteral("PreviousMonth")),
                              Qt::LeftButton);
        if (!month.isEmpty())
            RETURN_IF_FAILED(choose(driver, "MonthChooser", month));
        if (!year.isEmpty())
            RETURN_IF_FAILED(choose(driver, "YearChooser", year));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.startDate()->selectedDate(), to);
        QCOMPARE(driver.label("StartDateLabel")->text(), to.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(driver.exchanges().sends(), before + int(!month.isEmpty()) + int(!year.isEmpty()));
        QCOMPARE(startDateOf(driver.server().requests().last()), to.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(driver.control<FittingButton>("MonthChooser")->text(), QLocale().standaloneMonthName(to.month()));
        QCOMPARE(driver.control<FittingButton>("YearChooser")->text(), QString::number(to.year()));
    }

    void theYearMenuOffersTenYearsEitherSideWithinTheRange_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("now") << QDate(2026, 12, 17) << 2016 << 2036;
        QTest::newRow("near the last year") << QDate(9995, 5, 5) << 9985 << 9999;
        QTest::newRow("near the first year") << QDate(3, 5, 5) << 1 << 13;
    }

    void theYearMenuOffersTenYearsEitherSideWithinTheRange()
    {
        QFETCH(QDate, from);
        QFETCH(int, first);
        QFETCH(int, last);
        WindowDriver driver;
        RETURN_IF_FAILED(startOn(driver, from));
        QTest::mouseClick(driver.control<FittingButton>("YearChooser"), Qt::LeftButton);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        const QList<QAction *> years = menu->actions();
        QCOMPARE(years.first()->text(), QString::number(first));
        QCOMPARE(years.last()->text(), QString::number(last));
        QCOMPARE(years.size(), last - first + 1);
        menu->close();
    }

    // Today in one action: the button or Ctrl+T from any control.
    void todayInOneAction_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<WindowAction>("action");
        QTest::addColumn<bool>("changes");
        const WindowAction button = [](WindowDriver &d) {
            QTest::mouseClick(d.startDate()->findChild<QToolButton *>(QStringLiteral("Today")), Qt::LeftButton);
        };
        const auto keyIn = [](const char *name) {
            return WindowAction([name](WindowDriver &d) {
                auto *control = d.control<QWidget>(name);
                control->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
            });
        };
        QTest::newRow("button, from another year") << QDate(2019, 4, 30) << button << true;
        QTest::newRow("Ctrl+T in the calendar") << QDate(2031, 1, 1) << keyIn("StartDatePicker") << true;
        QTest::newRow("Ctrl+T in the day count") << QDate(2031, 1, 1) << keyIn("DayCountPicker") << true;
        QTest::newRow("Ctrl+T in the list") << QDate(2031, 1, 1) << keyIn("ProcedurePicker") << true;
        QTest::newRow("already today, another page shown") << QDate() << button << false;
    }

    void todayInOneAction()
    {
        QFETCH(QDate, from);
        QFETCH(WindowAction, action);
        QFETCH(bool, changes);
        WindowDriver driver;
        const QDate today = QDate::currentDate();
        RETURN_IF_FAILED(startOn(driver, from.isValid() ? from : today));
        QCalendarWidget *calendar = driver.startDate()->calendar();
        calendar->setCurrentPage(today.year() - 3, 2);
        const int before = driver.exchanges().sends();
        action(driver);
        QCOMPARE(calendar->yearShown(), today.year());
        QCOMPARE(calendar->monthShown(), today.month());
        if (changes) {
            RETURN_IF_FAILED(checkOneChangeTo(driver, before, today));
        } else {
            QCOMPARE(driver.startDate()->selectedDate(), today);
            QVERIFY(driver.exchanges().waitUntilEnded());
            QCOMPARE(driver.exchanges().sends(), before);
        }
    }

    void theTodayButtonIsNamedForScreenReaders()
    {
        WindowDriver driver;
        auto *today = driver.startDate()->findChild<QToolButton *>(QStringLiteral("Today"));
        QVERIFY(today);
        QCOMPARE(today->accessibleName(), "Today");
        QVERIFY(today->toolTip().contains(
            driver.startDate()->todayAction()->shortcut().toString(QKeySequence::NativeText)));
    }

    void monthButtonsTurnThePageAndAClickPicksADay()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->calendar();
        auto *next = driver.control<QToolButton>("NextMonth");
        const int monthShown = calendar->monthShown();
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(calendar->monthShown(), monthShown % 12 + 1);
        QCOMPARE(driver.exchanges().sends(), 0); // turning the page picks nothing

        auto *days = calendar->findChild<QTableView *>();
        const QRect secondWeekMonday = days->visualRect(days->model()->index(2, 0));
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, secondWeekMonday.center());
        const QDate picked = calendar->selectedDate();
        QCOMPARE(picked.month(), calendar->monthShown());
        QCOMPARE(driver.label("StartDateLabel")->text(), picked.toString(Qt::ISODate));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QCOMPARE(driver.server().requests().first().target, WindowDriver::requestTarget(picked, 0, "30"));
    }
};

QTEST_MAIN(TestStartDate)
#include "tst_startdate.moc"
