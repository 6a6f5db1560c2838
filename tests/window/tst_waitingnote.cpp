#include "ManualDeadline.h"
#include "ProcedurePicker.h"
#include "ResultArea.h"
#include "WindowDriver.h"

#include <QApplication>

using namespace std::chrono_literals;

namespace {

const QString stillWaiting =
    QStringLiteral("Still waiting for the calculator service. The end date shows when it answers.");

QLabel *note(WindowDriver &driver)
{
    return driver.label("EndDateNote");
}

// The note beside the end date, or nothing where none is shown.
QString noteShown(WindowDriver &driver)
{
    return note(driver)->isVisible() ? note(driver)->text() : QString();
}

} // namespace

// The note beside the end date while an answer is awaited and once it came: for the first
// procedure of the list as for any other, and for each calculation on its own clock.
class TestWaitingNote : public QObject
{
    Q_OBJECT

private slots:
    // The first procedure is as much a procedure as any other: neither the wait nor the service's
    // refusal is put down to a missing one.
    void theFirstProcedureIsAProcedureChosen_data()
    {
        QTest::addColumn<WindowAction>("choose");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("finally"); // once the exchange has ended, or after 2 s of waiting
        const WindowAction click = [](WindowDriver &d) { d.clickRow(0); };
        // The first Down in the list picks the row marked on entering it, the first.
        const WindowAction keys = [](WindowDriver &d) {
            d.procedures()->setFocus();
            QTest::keyClick(d.procedures(), Qt::Key_Down);
        };
        const ScriptedResponse refused = ScriptedResponse::raw(400, R"({"error": "the day count is out of range"})");
        const QString refusedNote = QStringLiteral("The calculator service refused these inputs: \u201C\u2068the day "
                                                   "count is out of range\u2069\u201D. Change the procedure, the start "
                                                   "date or the day count.");
        const ScriptedResponse unreadable = ScriptedResponse::raw(200, "2031-03-04");
        const QString unreadableNote =
            QStringLiteral("The calculator service sent no end date for these inputs. Press Return to try again.");
        QTest::newRow("clicked, a slow answer") << click << ScriptedResponse::held() << stillWaiting;
        QTest::newRow("clicked, refused") << click << refused << refusedNote;
        QTest::newRow("clicked, an unreadable reply") << click << unreadable << unreadableNote;
        QTest::newRow("from the keyboard, a slow answer") << keys << ScriptedResponse::held() << stillWaiting;
        QTest::newRow("from the keyboard, refused") << keys << refused << refusedNote;
    }

    void theFirstProcedureIsAProcedureChosen()
    {
        QFETCH(WindowAction, choose);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, finally);
        auto *patience = new ManualDeadline;
        WindowDriver driver(patience);
        QCOMPARE(noteShown(driver), "Choose a procedure in the list.");
        driver.server().script(response);

        choose(driver);
        QCOMPARE(driver.procedures()->selectedRow(), 0);
        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(noteShown(driver), QString()); // a procedure is chosen: nothing to say yet
        QTRY_COMPARE(driver.server().requests().size(), 1);
        QVERIFY(driver.server().requests().constFirst().target.contains("&procedure=1&"));
        if (response.hold) {
            patience->advance(ResultArea::patience);
            QCOMPARE(noteShown(driver), finally);
        } else {
            QVERIFY(driver.exchanges().waitUntilEnded());
            QTRY_COMPARE(noteShown(driver), finally);
        }
        QCOMPARE(driver.endDate(), "Er ...");
    }

    // Each calculation is waited for on its own clock: a slow answer before, whether it came in
    // the end or is still awaited, does not make the next one's wait seem long at once.
    void eachCalculationHasItsOwnPatience_data()
    {
        QTest::addColumn<bool>("firstAnswered"); // the slow answer came before the next calculation
        QTest::newRow("after a slow answer") << true;
        QTest::newRow("while a slow answer is still awaited") << false;
    }

    void eachCalculationHasItsOwnPatience()
    {
        QFETCH(bool, firstAnswered);
        auto *patience = new ManualDeadline;
        WindowDriver driver(patience);
        driver.server().script(firstAnswered ? ScriptedResponse::answer("2031-01-01", "P").delayed(300ms)
                                             : ScriptedResponse::held());
        driver.server().script(ScriptedResponse::held());
        driver.clickRow(2);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        patience->advance(ResultArea::patience);
        QCOMPARE(noteShown(driver), stillWaiting);
        if (firstAnswered) {
            QVERIFY(driver.waitForAnswer());
            QCOMPARE(driver.endDate(), "2031-01-01");
            QCOMPARE(noteShown(driver), QString());
        }

        driver.clickRow(4);
        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(noteShown(driver), QString());
        QTRY_COMPARE(driver.server().requests().size(), 2);
        patience->advance(ResultArea::patience - 1ms);
        QCOMPARE(noteShown(driver), QString());
        patience->advance(1ms);
        QCOMPARE(noteShown(driver), stillWaiting);
        QCOMPARE(driver.endDate(), "Er ...");
    }
};

QTEST_MAIN(TestWaitingNote)
#include "tst_waitingnote.moc"
