#include "DayCountPicker.h"
#include "ManualDeadline.h"
#include "ProcedurePicker.h"
#include "ResultArea.h"
#include "StartDatePicker.h"
#include "WindowActions.h"
#include "WindowDriver.h"
#include "accessibility/Announcer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace std::chrono_literals;
using namespace WindowActions;

namespace {

// What the window has told screen readers since the log was made.
class AnnouncementLog : public QObject
{
public:
    explicit AnnouncementLog(WindowDriver &driver)
        : m_announcer(driver.window().findChild<Announcer *>())
    {
        m_announcer->installEventFilter(this);
    }

    int count(const QString &message) const { return int(m_said.count(message)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each message shows the announcer anew.
        if (watched == m_announcer && event->type() == QEvent::Show)
            m_said << m_announcer->accessibleName();
        return false;
    }

private:
    Announcer *m_announcer;
    QStringList m_said;
};

} // namespace

// The end date on screen: marked when the day count no longer matches it, replaced by the next
// calculation, and copied to the clipboard.
class TestResultArea : public QObject
{
    Q_OBJECT

private slots:
    // The end date on screen was calculated for 30 days; what the field then holds decides
    // whether it is marked as belonging to another count.
    void anEndDateForAnotherCountIsMarked_data()
    {
        QTest::addColumn<WindowAction>("edit");
        QTest::addColumn<QString>("dayCount");
        QTest::addColumn<QString>("note"); // empty: not marked
        const QString for30 = QStringLiteral("This date is for 30 days, not %1. Press Return to calculate it for %1.");
        QTest::newRow("typed") << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_0}) << "90"
                               << for30.arg("90 days");
        QTest::newRow("typed, then Tab away")
            << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_Tab}) << "1" << for30.arg("1 day");
        QTest::newRow("pasted") << pasting(QStringLiteral("7")) << "307" << for30.arg("307 days");
        QTest::newRow("deleted") << typing({Qt::Key_Backspace, Qt::Key_Backspace}) << ""
                                 << "This date is for 30 days. Type a day count and press Return.";
        QTest::newRow("typed back") << typing({Qt::Key_Backspace, Qt::Key_5, Qt::Key_Backspace, Qt::Key_0}) << "30"
                                    << "";
        QTest::newRow("cut and pasted back") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.dayCount(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(d.dayCount(), Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(d.dayCount(), Qt::Key_V, Qt::ControlModifier);
        }) << "30"
                                             << "";
    }

    void anEndDateForAnotherCountIsMarked()
    {
        QFETCH(WindowAction, edit);
        QFETCH(QString, dayCount);
        QFETCH(QString, note);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        const QColor answerColour = endDate->palette().color(QPalette::WindowText);
        driver.dayCount()->setFocus();

        edit(driver);
        QCOMPARE(driver.dayCount()->text(), dayCount);
        const bool marked = !note.isEmpty();
        QCOMPARE(driver.label("EndDateNote")->isVisible(), marked);
        if (marked)
            QCOMPARE(driver.label("EndDateNote")->text(), note);
        QCOMPARE(driver.endDate(), "2031-01-01");
        QCOMPARE(endDate->palette().color(QPalette::WindowText) != answerColour, marked);
        QCOMPARE(endDate->accessibleDescription().contains("for 30 days; the day count field now holds"), marked);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1); // typing itself sends nothing
    }

    void theNextCalculationAnswersTheTypedCount_data()
    {
        QTest::addColumn<WindowAction>("calculate");
        QTest::addColumn<QString>("dayCount"); // sent, and then answered
        QTest::newRow("Return in the field") << typing({Qt::Key_Return}) << "90";
        QTest::newRow("Enter in the field") << typing({Qt::Key_Enter}) << "90";
        QTest::newRow("Return in the list") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.dayCount(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }) << "90";
        QTest::newRow("Return in the calendar") << WindowAction([](WindowDriver &d) {
            d.startDate()->findChild<QCalendarWidget *>()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }) << "90";
        QTest::newRow("an arrow") << WindowAction(&WindowDriver::pressUp) << "91";
        QTest::newRow("a date change") << WindowAction(nextDay) << "90";
        QTest::newRow("a procedure change") << WindowAction([](WindowDriver &d) { d.clickRow(5); }) << "90";
    }

    void theNextCalculationAnswersTheTypedCount()
    {
        QFETCH(WindowAction, calculate);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        const QColor answerColour = endDate->palette().color(QPalette::WindowText);
        driver.dayCount()->setFocus();
        typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_0})(driver);
        QVERIFY(driver.label("EndDateNote")->isVisible());
        driver.server().script(ScriptedResponse::answer("2031-03-01", "P"));

        calculate(driver);
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(!driver.label("EndDateNote")->isVisible());
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-01");
        QVERIFY(!driver.label("EndDateNote")->isVisible());
        QCOMPARE(endDate->palette().color(QPalette::WindowText), answerColour);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 2); // one for the action, never one for the typing
        QVERIFY(driver.server().requests().last().target.endsWith("&day-count=" + dayCount.toLatin1()));
    }

    void aCountTypedWhileWaitingMarksTheAnswerWhenItComes()
    {
        WindowDriver driver;
        driver.server().script(ScriptedResponse::answer("2031-01-01", "P").delayed(300ms));
        driver.clickRow(2);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        driver.dayCount()->setFocus();
        typing({Qt::Key_Backspace, Qt::Key_4})(driver);
        QVERIFY(!driver.label("EndDateNote")->isVisible()); // nothing shown yet to mark
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.label("EndDateNote")->text(),
                 "This date is for 30 days, not 34 days. Press Return to calculate it for 34 days.");
        QVERIFY(driver.label("EndDateNote")->isVisible());
    }

    void theEndDateCanBeCopied_data()
    {
        QTest::addColumn<WindowAction>("copy");
        QTest::newRow("context menu") << WindowAction([](WindowDriver &d) {
            // The menu runs a loop of its own: pick Copy from a timer once it shows.
            QStringList items;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (const QAction *action : menu->actions())
                        items << action->text();
                    QTest::keyClick(menu, Qt::Key_C);
                }
            });
            watcher.start(20);
            // What a right-click becomes.
            QLabel *endDate = d.label("AnticipatedScrutinyEndDateLabel");
            const QPoint centre = endDate->rect().center();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, endDate->mapToGlobal(centre));
            QApplication::sendEvent(endDate, &rightClick);
            QCOMPARE(items, QStringList({"&Copy"}));
        });
        QTest::newRow("Ctrl+Shift+C in the field") << WindowAction([](WindowDriver &d) {
            d.dayCount()->setFocus();
            d.dayCount()->selectAll();
            QTest::keyClick(d.dayCount(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        });
        QTest::newRow("Ctrl+Shift+C in the list") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.procedures(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        });
    }

    void theEndDateCanBeCopied()
    {
        QFETCH(WindowAction, copy);
        WindowDriver driver;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(driver.procedures(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "before"); // no end date yet: nothing to copy
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        RETURN_IF_FAILED(copy(driver));
        QCOMPARE(QGuiApplication::clipboard()->text(), "2031-01-01");
        QVERIFY(!(driver.label("AnticipatedScrutinyEndDateLabel")->textInteractionFlags() & Qt::TextSelectableByMouse));

        driver.dayCount()->setFocus();
        driver.dayCount()->selectAll();
        QTest::keyClick(driver.dayCount(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "30"); // Ctrl+C is still the field's

        // While "Er ..." is shown there is no end date to copy: the clipboard keeps what it held.
        driver.server().script(ScriptedResponse::held());
        driver.clickRow(5);
        QCOMPARE(driver.endDate(), "Er ...");
        QTest::keyClick(driver.procedures(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "30");
    }

    // After a couple of seconds without an answer the note says the service is still awaited,
    // once to a screen reader; the answer before is dimmed meanwhile, not passed off as the
    // answer to the inputs on screen. The answer, or the minute's end, replaces the note.
    void aSlowAnswerIsSaid_data()
    {
        QTest::addColumn<WindowAction>("change");
        QTest::addColumn<ScriptedResponse>("slow");
        QTest::addColumn<QString>("finally"); // the note once the exchange has ended; empty: none
        const WindowAction chooseAnother = [](WindowDriver &d) { d.clickRow(4); };
        // A date in numbers, whose note says how it was read until something more pressing.
        const WindowAction typeADate = [](WindowDriver &d) {
            QWidget *grid = d.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
            grid->setFocus();
            QTest::keyClicks(grid, QStringLiteral("2"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("024-03-05"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(d.startDate()->selectedDate(), QDate(2024, 3, 5));
        };
        // Later than the patience, which the test turns at once: the answer is on its way meanwhile.
        const ScriptedResponse later = ScriptedResponse::answer("2031-03-04", "Later").delayed(1s);
        const QString lost = QStringLiteral("No answer from the calculator service. Press Return to try again.");
        QTest::newRow("an answer after the patience") << chooseAnother << later << "";
        QTest::newRow("no answer within the minute") << chooseAnother << ScriptedResponse::held() << lost;
        QTest::newRow("a typed date, no answer within the minute") << typeADate << ScriptedResponse::held() << lost;
    }

    void aSlowAnswerIsSaid()
    {
        QFETCH(WindowAction, change);
        QFETCH(ScriptedResponse, slow);
        QFETCH(QString, finally);
        auto *clock = new ManualDeadline;
        WindowDriver driver(clock);
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "Before"));
        QLabel *procedure = driver.label("ProcedureLabel");
        QLabel *caption = driver.label("AnticipatedScrutinyEndDateCaption");
        const QColor answerColour = procedure->palette().color(QPalette::WindowText);
        const AnnouncementLog said(driver);
        QLabel *note = driver.label("EndDateNote");
        const QString stillWaiting =
            QStringLiteral("Still waiting for the calculator service. The end date shows when it answers.");
        driver.server().script(slow);

        RETURN_IF_FAILED(change(driver));
        QCOMPARE(procedure->text(), "Before");
        for (QLabel *previous : {procedure, caption})
            QVERIFY(previous->palette().color(QPalette::WindowText) != answerColour);
        // Not a moment before the patience has passed.
        clock->advance(ResultArea::patience - 1ms);
        QVERIFY(!note->isVisible() || note->text() != stillWaiting);
        clock->advance(1ms);
        QCOMPARE(note->text(), stillWaiting);
        QVERIFY(note->isVisible());
        QCOMPARE(driver.endDate(), "Er ...");

        if (finally.isEmpty()) {
            QVERIFY(driver.waitForAnswer());
            QCOMPARE(driver.endDate(), "2031-03-04");
            QCOMPARE(procedure->text(), "Later");
            QCOMPARE(procedure->palette().color(QPalette::WindowText), answerColour);
            QVERIFY(!note->isVisible());
        } else {
            clock->advance(MyWindow::serviceTimeout);
            QVERIFY(driver.exchanges().waitUntilEnded());
            QCOMPARE(note->text(), finally);
            QCOMPARE(driver.endDate(), "Er ...");
        }
        QCOMPARE(said.count(stillWaiting), 1);
    }

    // What the service cannot answer for lack of an input is named: before anything is sent,
    // and after the service refused it; the request itself is sent as the inputs stand.
    void aMissingInputIsNamed_data()
    {
        QTest::addColumn<bool>("chooseProcedure");
        QTest::addColumn<bool>("emptyCount");
        QTest::addColumn<QString>("whileWaiting");
        QTest::addColumn<QString>("afterRefusal");
        const QString choose = QStringLiteral("Choose a procedure in the list.");
        QTest::newRow("no procedure") << false << false << choose
                                      << "No procedure is chosen, and the calculator service sent no end date. "
                                         "Choose one in the list.";
        QTest::newRow("no day count") << true << true << ""
                                      << "No day count is given. Type one and press Return.";
        QTest::newRow("neither") << false << true << choose
                                 << "No procedure is chosen and no day count is given. Choose a procedure in the "
                                    "list and type a day count.";
        QTest::newRow("both given, refused all the same")
            << true << false << ""
            << "The calculator service refused these inputs: \u201C\u2068an input is missing\u2069\u201D. Change the "
               "procedure, the start date or the day count.";
    }

    void aMissingInputIsNamed()
    {
        QFETCH(bool, chooseProcedure);
        QFETCH(bool, emptyCount);
        QFETCH(QString, whileWaiting);
        QFETCH(QString, afterRefusal);
        WindowDriver driver;
        QLabel *note = driver.label("EndDateNote");
        // As the window opens, before anything is sent.
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), "Choose a procedure in the list.");
        QCOMPARE(driver.exchanges().sends(), 0);
        if (chooseProcedure)
            RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        if (emptyCount) {
            driver.dayCount()->selectAll();
            QTest::keyClick(driver.dayCount(), Qt::Key_Backspace);
        }
        driver.server().script(ScriptedResponse::raw(400, R"({"error": "an input is missing"})"));
        const int before = driver.exchanges().sends();

        nextDay(driver);
        QCOMPARE(note->isVisible(), !whileWaiting.isEmpty());
        if (!whileWaiting.isEmpty())
            QCOMPARE(note->text(), whileWaiting);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QTRY_COMPARE(note->text(), afterRefusal);
        QVERIFY(note->isVisible());
        QCOMPARE(driver.exchanges().sends(), before + 1);
        const QByteArray target = driver.server().requests().last().target;
        QVERIFY2(target.contains(chooseProcedure ? "&procedure=3&" : "&procedure=0&"), target);
        QVERIFY2(target.endsWith(emptyCount ? "&day-count=" : "&day-count=30"), target);
    }
};

QTEST_MAIN(TestResultArea)
#include "tst_resultarea.moc"
