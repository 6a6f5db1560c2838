#include "DayCountPicker.h"
#include "DesktopGuard.h"
#include "FittingButton.h"
#include "StartDatePicker.h"
#include "WindowActions.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

QTableView *grid(WindowDriver &driver)
{
    return driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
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
    WindowActions::chooseByKeys(driver, date);
    QCOMPARE(driver.startDate()->selectedDate(), date);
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

QLineEdit *entry(WindowDriver &driver)
{
    return driver.control<QLineEdit>("StartDateEntry");
}

// Types the text into the calendar as a person would: the first character into the grid, which
// opens the line, the rest wherever the focus then is.
void typeInCalendar(WindowDriver &driver, const QString &text)
{
    QVERIFY(grid(driver)->hasFocus());
    for (const QChar character : text) {
        // As a keyboard layout with the letter on a key of its own sends it: a key with its text.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
        QVERIFY(entry(driver)->hasFocus());
    }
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

} // namespace

class TestStartDate : public QObject
{
    Q_OBJECT

private slots:
    // A date typed in the calendar, or pasted there, becomes the selected date when it is one
    // date, in one change and one request; numbers are said as read. Anything else leaves the
    // date as it was and the note says why.
    void typedAndPastedDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted"); // or typed, then Return
        QTest::addColumn<QDate>("taken"); // invalid: refused
        QTest::addColumn<QString>("note");
        const QString again = QStringLiteral("Type it as 2024-03-05 or 5 March 2024.");
        const QDate march5(2024, 3, 5);
        const QString readMarch5 = QStringLiteral("Read as Tuesday 5 March 2024.");
        QTest::newRow("ISO 8601, en_GB") << "en_GB"
                                         << "2024-03-05" << false << march5 << readMarch5;
        QTest::newRow("ISO 8601 unpadded, C") << "C"
                                              << "2024-3-5" << false << march5 << readMarch5;
        QTest::newRow("day/month/year, en_GB") << "en_GB"
                                               << "05/03/2024" << false << march5 << readMarch5;
        QTest::newRow("month/day/year, en_US") << "en_US"
                                               << "3/5/2024" << false << march5 << readMarch5;
        QTest::newRow("the British form, en_US")
            << "en_US"
            << "05/03/2024" << false << QDate(2024, 5, 3) << "Read as Friday 3 May 2024.";
        QTest::newRow("day.month.year, de_DE") << "de_DE"
                                               << "05.03.2024" << false << march5 << readMarch5;
        QTest::newRow("German month name") << "de_DE"
                                           << "5. März 2024" << false << march5 << "";
        QTest::newRow("English names, de_DE") << "de_DE"
                                              << "Tuesday 5 March 2024" << false << march5 << "";
        QTest::newRow("lower case, C") << "C"
                                       << "14 july 1998" << false << QDate(1998, 7, 14) << "";
        QTest::newRow("month first with comma, en_GB") << "en_GB"
                                                       << "March 5, 2024" << false << march5 << "";
        QTest::newRow("weekday that does not match")
            << "en_GB"
            << "Monday 5 March 2024" << false << QDate()
            << "“\u2068Monday 5 March 2024\u2069” does not add up: 5 March 2024 is a "
               "Tuesday. Check the date and type it again.";
        QTest::newRow("either way round, C")
            << "C"
            << "05/03/2024" << false << QDate()
            << "“\u206805/03/2024\u2069” could be 5 March 2024 or 3 May 2024. " + again;
        QTest::newRow("an impossible date")
            << "en_GB"
            << "31/02/2024" << false << QDate() << "“\u206831/02/2024\u2069” is not a date. " + again;
        QTest::newRow("a two-digit year")
            << "en_GB"
            << "5/3/24" << false << QDate()
            << "“\u20685/3/24\u2069” has no four-digit year. Type the year in full, as in 5 March "
               "2024.";
        QTest::newRow("pasted, en_GB") << "en_GB"
                                       << "5 March 2024" << true << march5 << "";
        QTest::newRow("pasted from a document, spaces and a line end") << "en_US"
                                                                       << "\t5 March\u00a02024\n"
                                                                       << true << march5 << "";
        QTest::newRow("pasted numbers, de_DE") << "de_DE"
                                               << "5.3.2024" << true << march5 << readMarch5;
        QTest::newRow("dotted, en_US: could be either")
            << "en_US"
            << "05.03.2024" << false << QDate()
            << "“\u206805.03.2024\u2069” could be 5 March 2024 or 3 May 2024. " + again;
        // As e-mails, documents and spreadsheets write them, on every desktop.
        for (const char *locale : {"en_GB", "en_US", "de_DE", "C"}) {
            const QByteArray in = QByteArray(", ") + locale;
            QTest::newRow("an e-mail's Date header" + in)
                << locale << "Tue, 5 Mar 2024 10:15:00 +0000" << true << march5 << readMarch5;
            QTest::newRow("an ISO date-time west of Greenwich" + in)
                << locale << "2024-03-05T23:30:00-05:00" << true << march5 << readMarch5;
            QTest::newRow("a year first with slashes" + in) << locale << "2024/03/05" << false << march5 << readMarch5;
            QTest::newRow("among words" + in)
                << locale << "Laid before Parliament on 5 March 2024." << true << march5 << readMarch5;
            QTest::newRow("a spreadsheet's form" + in) << locale << "5-Mar-2024" << false << march5 << "";
        }
        QTest::newRow("a time of day, typed") << "en_GB"
                                              << "5 March 2024 at 10am" << false << march5 << readMarch5;
        QTest::newRow("full-width digits")
            << "C"
            << "\uFF12\uFF10\uFF12\uFF14-\uFF10\uFF13-\uFF10\uFF15" << true << march5 << readMarch5;
        QTest::newRow("no year")
            << "en_GB"
            << "5 March" << false << QDate()
            << "\u201C\u20685 March\u2069\u201D has no year. Type the whole date, as in 5 March 2024.";
        QTest::newRow("two dates")
            << "en_GB"
            << "5 March 2024 to 6 March 2024" << true << QDate()
            << "\u201C\u20685 March 2024 to 6 March 2024\u2069\u201D holds more than one date: "
               "\u201C\u20685 March 2024\u2069\u201D and \u201C\u20686 March 2024\u2069\u201D. Type or "
               "paste only the one meant.";
        QTest::newRow("nothing on the clipboard")
            << "en_GB"
            << "" << true << QDate() << "The clipboard holds no text to read as a date.";
        QTest::newRow("pasted text that is no date")
            << "en_GB"
            << "Laid on Tuesday" << true << QDate() << "“\u2068Laid on Tuesday\u2069” is not a date. " + again;
    }

    void typedAndPastedDates()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QDate, taken);
        QFETCH(QString, note);
        const DesktopGuard restore;
        QLocale::setDefault(QLocale(locale)); // for the calendar made next
        WindowDriver driver;
        // With a procedure chosen and its answer shown, the note has only the date to speak of.
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        const QDate before = QDate(2026, 12, 17);
        RETURN_IF_FAILED(startOn(driver, before));
        const int sends = driver.exchanges().sends();
        driver.server().script(ScriptedResponse::answer("2031-03-04", "P"));

        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(grid(driver), Qt::Key_V, Qt::ControlModifier);
        } else {
            RETURN_IF_FAILED(typeInCalendar(driver, text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }

        QLabel *noteLabel = driver.label("EndDateNote");
        if (taken.isValid()) {
            RETURN_IF_FAILED(checkOneChangeTo(driver, sends, taken));
            QVERIFY(driver.waitForAnswer());
            QVERIFY(grid(driver)->hasFocus());
            QVERIFY(!entry(driver)->isVisible());
        } else {
            QVERIFY(driver.exchanges().waitUntilEnded());
            QCOMPARE(driver.startDate()->selectedDate(), before);
            QCOMPARE(driver.exchanges().sends(), sends);
            if (text.isEmpty()) {
                QVERIFY(!entry(driver)->isVisible());
                QVERIFY(grid(driver)->hasFocus());
            } else {
                // The text stays open to be put right.
                QVERIFY(entry(driver)->isVisible());
                QVERIFY(entry(driver)->hasFocus());
                QCOMPARE(entry(driver)->text(), pasted ? text : text.simplified());
            }
        }
        QCOMPARE(noteLabel->isVisible(), !note.isEmpty());
        if (!note.isEmpty())
            QCOMPARE(noteLabel->text(), note);

        // What was said is said until the next change.
        QTest::keyClick(grid(driver), Qt::Key_Right);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QVERIFY(!noteLabel->isVisible() || noteLabel->text() != note);
    }

    // Escape drops what was typed: the date stays, nothing is sent, nothing is said, and the
    // keys go on as before. Leaving the line takes a date as Return would, or keeps the text
    // with its refusal said.
    void leavingTheLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("then");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QDate>("taken"); // invalid: the date stays
        QTest::addColumn<QString>("note");
        QTest::newRow("Escape") << "2024-03-0" << Qt::Key_Escape << "calendar" << QDate() << "";
        QTest::newRow("Tab, a whole date")
            << "14 July 1998" << Qt::Key_Tab << "DayCountPicker" << QDate(1998, 7, 14) << "";
        QTest::newRow("Tab, no year")
            << "14 July" << Qt::Key_Tab << "DayCountPicker" << QDate()
            << "\u201C\u206814 July\u2069\u201D has no year. Type the whole date, as in 5 March 2024.";
        QTest::newRow("Backtab, back to the calendar")
            << "5" << Qt::Key_Backtab << "calendar" << QDate()
            << "\u201C\u20685\u2069\u201D is not a date. Type it as 2024-03-05 or 5 March 2024.";
    }

    void leavingTheLine()
    {
        QFETCH(QString, typed);
        QFETCH(Qt::Key, then);
        QFETCH(QString, focusAfter);
        QFETCH(QDate, taken);
        QFETCH(QString, note);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        const QDate today = driver.startDate()->selectedDate();
        RETURN_IF_FAILED(startOn(driver, today));
        const int sends = driver.exchanges().sends();
        RETURN_IF_FAILED(typeInCalendar(driver, typed));
        QTest::keyClick(QApplication::focusWidget(), then);
        QWidget *expected = focusAfter == QLatin1String("calendar") ? static_cast<QWidget *>(grid(driver))
                                                                    : driver.control<QWidget>(qPrintable(focusAfter));
        QCOMPARE(QApplication::focusWidget(), expected);
        if (taken.isValid()) {
            RETURN_IF_FAILED(checkOneChangeTo(driver, sends, taken));
            QVERIFY(!entry(driver)->isVisible());
            return;
        }
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.startDate()->selectedDate(), today);
        QCOMPARE(driver.exchanges().sends(), sends);
        QLabel *noteLabel = driver.label("EndDateNote");
        QCOMPARE(noteLabel->isVisible(), !note.isEmpty());
        if (!note.isEmpty()) {
            QCOMPARE(noteLabel->text(), note);
            // Kept to be put right, and reached again from the keyboard: back to the calendar
            // from the field is back to the text.
            QVERIFY(entry(driver)->isVisible());
            QCOMPARE(entry(driver)->text(), typed);
            if (QApplication::focusWidget() == driver.dayCount())
                QTest::keyClick(driver.dayCount(), Qt::Key_Backtab);
            else
                QTest::keyClick(grid(driver), Qt::Key_Escape); // left backwards for the grid: dropped there
            if (entry(driver)->isVisible()) {
                QVERIFY(entry(driver)->hasFocus());
                // Escape in it drops it, and what was said of it.
                QTest::keyClick(entry(driver), Qt::Key_Escape);
            }
            QVERIFY(!noteLabel->isVisible());
            QVERIFY(grid(driver)->hasFocus());
        }
        QVERIFY(!entry(driver)->isVisible());

        // The next key in the calendar moves from the day on screen: one change, from today.
        grid(driver)->setFocus();
        QTest::keyClick(grid(driver), Qt::Key_Right);
        checkOneChangeTo(driver, sends, today.addDays(1));
    }

    // A click on a day while a text is in the line picks that day: the line's date is not taken
    // first, which would turn the page under the click, and the line goes.
    void aClickedDayWinsOverTheLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a whole date") << "5 March 2024";
        QTest::newRow("no date yet") << "14 July";
    }

    void aClickedDayWinsOverTheLine()
    {
        QFETCH(QString, typed);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        const QDate shown(2026, 12, 10);
        RETURN_IF_FAILED(startOn(driver, shown));
        const int sends = driver.exchanges().sends();
        RETURN_IF_FAILED(typeInCalendar(driver, typed));
        // The last row of the month's page, its first column: a day of the page on screen.
        const QModelIndex cell = grid(driver)->model()->index(5, 0);
        QTest::mouseClick(grid(driver)->viewport(), Qt::LeftButton, {}, grid(driver)->visualRect(cell).center());
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), sends + 1);
        QCOMPARE(driver.startDate()->selectedDate().month(), shown.month());
        QVERIFY(!entry(driver)->isVisible());
        QVERIFY(!driver.label("EndDateNote")->isVisible());
    }

    // Return in the line takes the date, even while Return elsewhere would calculate again.
    void returnInTheLineOnlyTakesTheDate()
    {
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        QTest::keyClick(driver.dayCount(), Qt::Key_Backspace); // the end date is now for another count
        RETURN_IF_FAILED(startOn(driver, driver.startDate()->selectedDate()));
        const int sends = driver.exchanges().sends();
        RETURN_IF_FAILED(typeInCalendar(driver, QStringLiteral("2024-03-05")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        RETURN_IF_FAILED(checkOneChangeTo(driver, sends, QDate(2024, 3, 5)));
    }

    // From the window as it opens, a date years away is its own characters and Return away:
    // 13 keys for 14 July 1998.
    void aDateYearsAwayIsItsCharactersAway()
    {
        WindowDriver driver;
        const QString keys = QStringLiteral("14 july 1998");
        for (const QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        RETURN_IF_FAILED(checkOneChangeTo(driver, 0, QDate(1998, 7, 14)));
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
        QCOMPARE(driver.startDate()->findChild<QCalendarWidget *>()->monthShown(), to.month());
        QCOMPARE(driver.startDate()->findChild<QCalendarWidget *>()->yearShown(), to.year());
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
        QTest::newRow("a year for the page shown") << QDate(2026, 1, 10) << 2 << ""
                                                   << "2024" << QDate(2024, 11, 10);
    }

    void theHeaderChoosesMonthAndYear()
    {
        QFETCH(QDate, from);
        QFETCH(int, pagesBack);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QDate, to);
        const DesktopGuard restore;
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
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
        const QDate today = driver.today();
        RETURN_IF_FAILED(startOn(driver, from.isValid() ? from : today));
        QCalendarWidget *calendar = driver.startDate()->findChild<QCalendarWidget *>();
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
        QVERIFY(today->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText)));
    }

    void monthButtonsTurnThePageAndAClickPicksADay()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->findChild<QCalendarWidget *>();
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
