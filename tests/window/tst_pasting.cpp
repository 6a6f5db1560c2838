#include "DayCountPicker.h"
#include "DesktopGuard.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>

namespace {

const QDate march5(2024, 3, 5);

QTableView *grid(WindowDriver &driver)
{
    return driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
}

QLineEdit *entry(WindowDriver &driver)
{
    return driver.control<QLineEdit>("StartDateEntry");
}

QAction *editPaste()
{
    return MainMenuBar::instance()->findChild<QAction *>(QStringLiteral("EditPaste"));
}

QString note(WindowDriver &driver)
{
    QLabel *label = driver.label("EndDateNote");
    return label->isVisible() ? label->text() : QString();
}

// Where the focus is when the person pastes.
QWidget *focusOn(WindowDriver &driver, const QString &where)
{
    QWidget *control = where == QLatin1String("calendar") ? static_cast<QWidget *>(grid(driver))
        : where == QLatin1String("list")                  ? static_cast<QWidget *>(driver.procedures())
                                                          : static_cast<QWidget *>(driver.dayCount());
    control->setFocus();
    return control;
}

// A text dragged from another program and dropped on the widget.
void drop(QWidget *on, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = on->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &dropped);
}

} // namespace

// A date or a day count reaches the window by Ctrl+V, Edit > Paste and a drop too; whatever the
// window cannot take it says so, and nothing pasted is lost without a word.
class TestPasting : public QObject
{
    Q_OBJECT

private slots:
    // Ctrl+V and Edit > Paste read a date wherever the focus is but the day count field: the
    // calendar, the list. One change and one request.
    void aDateIsPastedFromTheCalendarAndTheList_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("calendar, Ctrl+V") << "calendar" << false;
        QTest::newRow("calendar, Edit > Paste") << "calendar" << true;
        QTest::newRow("list, Ctrl+V") << "list" << false;
        QTest::newRow("list, Edit > Paste") << "list" << true;
    }

    void aDateIsPastedFromTheCalendarAndTheList()
    {
        QFETCH(QString, where);
        QFETCH(bool, byMenu);
        const DesktopGuard restore;
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        QWidget *focused = focusOn(driver, where);
        QGuiApplication::clipboard()->setText(QStringLiteral("Laid before Parliament on 5 March 2024"));
        QTRY_VERIFY(editPaste()->isEnabled());
        const int sends = driver.exchanges().sends();
        driver.server().script(ScriptedResponse::answer("2031-03-04", "P"));
        if (byMenu)
            editPaste()->trigger();
        else
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.startDate()->selectedDate(), march5);
        QCOMPARE(driver.exchanges().sends(), sends + 1);
        QCOMPARE(note(driver), "Read as Tuesday 5 March 2024.");

        // With nothing to paste the menu offers nothing, and the keys say so.
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(!editPaste()->isEnabled());
        QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(note(driver), "The clipboard holds no text to read as a date.");
        QCOMPARE(driver.exchanges().sends(), sends + 1);
    }

    // Each paste in the calendar reads the clipboard anew: a second one replaces a refused text
    // rather than adding to it, and what was said of the first goes with it.
    void eachPasteReadsTheClipboardAnew()
    {
        WindowDriver driver;
        grid(driver)->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("5 March 2024 10:99"));
        QTest::keyClick(grid(driver), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(entry(driver)->hasFocus());
        QCOMPARE(entry(driver)->text(), "5 March 2024 10:99");
        QVERIFY(note(driver).contains(QStringLiteral("which is no time")));

        QGuiApplication::clipboard()->setText(QStringLiteral("12 April 2024"));
        QTest::keyClick(entry(driver), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(driver.startDate()->selectedDate(), QDate(2024, 4, 12));
        QVERIFY(!entry(driver)->isVisible());
        QVERIFY(grid(driver)->hasFocus());
        QVERIFY(!note(driver).contains(QStringLiteral("10:99")));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
    }

    // Once the person edits a refused paste, a paste adds to the text as in any field.
    void aPasteIntoAnEditedTextAddsToIt()
    {
        WindowDriver driver;
        grid(driver)->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("5 March"));
        QTest::keyClick(grid(driver), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(entry(driver)->hasFocus());
        QTest::keyClicks(entry(driver), QStringLiteral(" "));
        QGuiApplication::clipboard()->setText(QStringLiteral("2024"));
        QTest::keyClick(entry(driver), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry(driver)->text(), "5 March 2024");
        QTest::keyClick(entry(driver), Qt::Key_Return);
        QTRY_COMPARE(driver.startDate()->selectedDate(), march5);
    }

    // Ctrl+T and Escape drop what was typed, and the note about it goes with it; the line closes.
    void droppingTheTextDropsItsNote_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+T") << QKeySequence(Qt::ControlModifier | Qt::Key_T);
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }

    void droppingTheTextDropsItsNote()
    {
        QFETCH(QKeySequence, keys);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        grid(driver)->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("no date"));
        QTest::keyClick(grid(driver), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(entry(driver)->isVisible());
        QVERIFY(note(driver).contains(QStringLiteral("no date")));
        QTest::keySequence(entry(driver), keys);
        QVERIFY(!entry(driver)->isVisible());
        QCOMPARE(note(driver), QString());
        QVERIFY(grid(driver)->hasFocus());
    }

    // A text dropped on the calendar is read as a paste is.
    void aDateDroppedOnTheCalendarIsTaken_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QDate>("taken");
        QTest::addColumn<QString>("noteWith");
        QTest::newRow("an e-mail's date")
            << "Tue, 5 Mar 2024 10:15:00 +0000" << march5 << "Read as Tuesday 5 March 2024.";
        QTest::newRow("no date") << "Minutes of the committee" << QDate() << "is not a date";
    }

    void aDateDroppedOnTheCalendarIsTaken()
    {
        QFETCH(QString, dropped);
        QFETCH(QDate, taken);
        QFETCH(QString, noteWith);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        const QDate before = driver.startDate()->selectedDate();
        const int sends = driver.exchanges().sends();
        RETURN_IF_FAILED(drop(grid(driver)->viewport(), dropped));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.startDate()->selectedDate(), taken.isValid() ? taken : before);
        QCOMPARE(driver.exchanges().sends(), sends + int(taken.isValid()));
        QVERIFY2(note(driver).contains(noteWith), qPrintable(note(driver)));
        QCOMPARE(entry(driver)->isVisible(), !taken.isValid());
    }

    // The day count field takes what leaves up to three digits in it; anything else is said.
    void aDayCountPasteThatCannotBeTakenIsSaid_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("noteWith");
        const QString atMost =
            QStringLiteral("A day count is at most three digits: \u201C\u2068%1\u2069\u201D was not pasted.");
        QTest::newRow("digits over the count") << "30" << true << "45" << false << "45"
                                               << "";
        QTest::newRow("four digits") << "30" << true << "1234" << false << "30" << atMost.arg("1234");
        QTest::newRow("a fourth digit") << "30" << false << "12" << false << "30" << atMost.arg("12");
        QTest::newRow("words") << "" << false << "forty" << false << "" << atMost.arg("forty");
        QTest::newRow("spaces around") << "" << false << " 40\n" << false << "" << atMost.arg("40");
        QTest::newRow("dropped digits") << "" << false << "7" << true << "7"
                                        << "";
        QTest::newRow("dropped words") << "30" << false << "<b>90</b> days" << true << "30"
                                       << atMost.arg("<b>90</b> days");
    }

    void aDayCountPasteThatCannotBeTakenIsSaid()
    {
        QFETCH(QString, field);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(bool, byDrop);
        QFETCH(QString, after);
        QFETCH(QString, noteWith);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(5, "2031-01-01", "P"));
        DayCountPicker *count = driver.dayCount();
        count->setFocus();
        count->selectAll();
        QTest::keyClick(count, Qt::Key_Backspace);
        QTest::keyClicks(count, field);
        if (selectAll)
            count->selectAll();
        if (byDrop) {
            RETURN_IF_FAILED(drop(count, pasted));
        } else {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(count->text(), after);
        if (noteWith.isEmpty())
            QVERIFY(!note(driver).contains(QStringLiteral("at most three digits")));
        else
            QCOMPARE(note(driver), noteWith);
        QCOMPARE(driver.exchanges().sends(), 1);
    }

    // Edit > Paste in the day count field says the same as Ctrl+V.
    void theMenuPastesIntoTheFieldAsTheKeysDo()
    {
        WindowDriver driver;
        driver.dayCount()->setFocus();
        driver.dayCount()->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1000"));
        QTRY_VERIFY(editPaste()->isEnabled());
        editPaste()->trigger();
        QCOMPARE(driver.dayCount()->text(), "30");
        QCOMPARE(note(driver),
                 QStringLiteral("A day count is at most three digits: \u201C\u20681000\u2069\u201D was not pasted."));
        QGuiApplication::clipboard()->setText(QStringLiteral("90"));
        editPaste()->trigger();
        QCOMPARE(driver.dayCount()->text(), "90");
    }
};

QTEST_MAIN(TestPasting)
#include "tst_pasting.moc"
