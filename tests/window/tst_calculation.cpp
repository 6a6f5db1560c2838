#include "ManualDeadline.h"
#include "MyURLConnection.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowActions.h"
#include "WindowDriver.h"

using namespace std::chrono_literals;
using namespace WindowActions;

// Each change of the inputs: one request for what is on screen, bounded in time, and only the
// latest answer shown.
class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void eachInputChangeSendsOneRequest_data()
    {
        QTest::addColumn<WindowAction>("arrange");
        QTest::addColumn<WindowAction>("change");
        QTest::addColumn<int>("procedure");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<QString>("dayCount");
        const WindowAction nothing = [](WindowDriver &) {};
        const WindowAction secondRowShown = [](WindowDriver &d) { d.showAnswer(1, "2031-01-01", "Before"); };
        QTest::newRow("selection by click")
            << nothing << WindowAction([](WindowDriver &d) { d.clickRow(5); }) << 6 << 0 << "30";
        QTest::newRow("selection by keyboard")
            << secondRowShown << WindowAction([](WindowDriver &d) { QTest::keyClick(d.procedures(), Qt::Key_Down); })
            << 3 << 0 << "30";
        QTest::newRow("date change") << nothing << WindowAction(nextDay) << 0 << 1 << "30";
        QTest::newRow("month change") << nothing << WindowAction(nextMonth) << 0 << -1 << "30";
        QTest::newRow("up arrow") << nothing << WindowAction(&WindowDriver::pressUp) << 0 << 0 << "31";
        QTest::newRow("down arrow") << nothing << WindowAction(&WindowDriver::pressDown) << 0 << 0 << "29";
    }

    void eachInputChangeSendsOneRequest()
    {
        QFETCH(WindowAction, arrange);
        QFETCH(WindowAction, change);
        QFETCH(int, procedure);
        QFETCH(int, daysLater);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        const QDate today = driver.startDate()->selectedDate();
        RETURN_IF_FAILED(arrange(driver));
        const int before = driver.exchanges().sends();
        driver.server().script(ScriptedResponse::answer("2031-03-04", "The service's own text"));

        change(driver);
        const QDate expectedDate = daysLater >= 0 ? today.addDays(daysLater) : today.addMonths(1);

        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("StartDateLabel")->text(), expectedDate.toString(Qt::ISODate));
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-04");
        QCOMPARE(driver.procedureText(), "The service's own text");
        QVERIFY(driver.captionShown());
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), before + 1);
        QCOMPARE(driver.server().requests().last().method, "GET");
        QCOMPARE(driver.server().requests().last().target,
                 WindowDriver::requestTarget(expectedDate, procedure, dayCount));
    }

    // The exchange ends 60 s after its send, on a clock the test turns: an answer up to then is
    // shown, none after; each calculation has its own 60 s.
    void eachExchangeIsBoundedBySixtySeconds_data()
    {
        QTest::addColumn<QList<int>>("pressesAt"); // seconds on the clock, the first at 0
        QTest::newRow("one calculation") << QList<int>{0};
        QTest::newRow("another 40 s into the first") << QList<int>{0, 40};
        QTest::newRow("another just before the first ends") << QList<int>{0, 59};
    }

    void eachExchangeIsBoundedBySixtySeconds()
    {
        QFETCH(QList<int>, pressesAt);
        auto *clock = new ManualDeadline;
        WindowDriver driver(clock);
        const QString lost = QStringLiteral("No answer from the calculator service. Press Return to try again.");
        int now = 0;
        for (const int at : pressesAt) {
            clock->advance(std::chrono::seconds(at - now));
            now = at;
            driver.server().script(ScriptedResponse::held());
            driver.pressUp();
            QCOMPARE(driver.exchanges().inProgress(), 1);
        }
        clock->advance(59500ms);
        QCOMPARE(driver.exchanges().inProgress(), 1);
        QVERIFY(driver.label("EndDateNote")->text() != lost);
        clock->advance(500ms);
        QCOMPARE(driver.exchanges().inProgress(), 0);
        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("EndDateNote")->text(), lost);
        QVERIFY(driver.label("EndDateNote")->isVisible());
    }

    void anAnswerWithinSixtySecondsIsShown()
    {
        auto *clock = new ManualDeadline;
        WindowDriver driver(clock);
        driver.server().script(ScriptedResponse::answer("2031-03-04", "In time").delayed(300ms));
        driver.clickRow(3);
        clock->advance(59900ms);
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-04");
        QCOMPARE(driver.procedureText(), "In time");
    }

    void aFailedSendLeavesTheWaitingText_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("message"); // what the message box says; none when empty
        QTest::addColumn<QString>("name"); // what a screen reader then hears the end date called
        QTest::newRow("service unreachable") << QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()) << ""
                                             << "No answer from the calculator service";
        QTest::newRow("send cannot start") << "calculator host:80"
                                           << "not a valid HTTPS address"
                                           << "No end date: the calculation could not be started";
    }

    void aFailedSendLeavesTheWaitingText()
    {
        QFETCH(QString, host);
        QFETCH(QString, message);
        QFETCH(QString, name);
        WindowDriver driver(ServiceEndpoint{host, {}});
        const QString shown = WindowDriver::closingMessageBox([&] { driver.clickRow(2); });
        QVERIFY(driver.exchanges().waitUntilEnded());
        QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.contains(message), qPrintable(shown));
        QCOMPARE(driver.endDate(), "Er ...");
        QTRY_COMPARE(driver.label("AnticipatedScrutinyEndDateLabel")->accessibleName(), name);
        QVERIFY(!driver.captionShown());
    }

    void aSlowEarlierReplyNeverOverwritesALaterOne()
    {
        WindowDriver driver;
        driver.server().script(ScriptedResponse::answer("2000-01-01", "Stale").delayed(400ms));
        driver.server().script(ScriptedResponse::answer("2030-06-30", "Latest"));
        driver.clickRow(4);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        driver.clickRow(9);
        QVERIFY(driver.waitForAnswer());
        QVERIFY(driver.exchanges().waitUntilEnded());
        // Only once the earlier reply has arrived, and been dropped, can it be known not to show.
        QTRY_VERIFY(TestNetwork::everyConnectionIdle(*driver.connection()));
        QCOMPARE(driver.exchanges().sends(), 2);
        QCOMPARE(driver.endDate(), "2030-06-30");
        QCOMPARE(driver.procedureText(), "Latest");
        QVERIFY(driver.server().requests().last().target.contains("&procedure=10&"));
    }
};

QTEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
