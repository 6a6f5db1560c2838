#include "ExchangeDeadline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// The real clock: a deadline never passes early. Qt's default, coarse timers may fire 5 % early,
// three seconds of a minute.
class TestExchangeDeadline : public QObject
{
    Q_OBJECT

private slots:
    void neverPassesEarly_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("0.3 s") << 300;
        QTest::newRow("1 s") << 1000;
        QTest::newRow("2 s") << 2000;
    }

    void neverPassesEarly()
    {
        QFETCH(int, timeoutMs);
        ExchangeDeadline deadline;
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        QElapsedTimer clock;
        clock.start();
        deadline.start(std::chrono::milliseconds(timeoutMs));
        QVERIFY(passed.wait(timeoutMs + 30000));
        const qint64 elapsedUs = clock.nsecsElapsed() / 1000;
        // Late is allowed on a busy machine; early by more than the millisecond the timer rounds to, never.
        QVERIFY2(elapsedUs >= qint64(timeoutMs - 1) * 1000,
                 qPrintable(QStringLiteral("passed after %1 ms").arg(double(elapsedUs) / 1000)));
        QCOMPARE(passed.size(), 1);
    }

    void aNewStartReplacesTheOneBefore()
    {
        ExchangeDeadline deadline;
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        QElapsedTimer clock;
        clock.start();
        deadline.start(200ms);
        deadline.start(600ms);
        QVERIFY(passed.wait(30000));
        QVERIFY(clock.elapsed() >= 599);
        QCOMPARE(passed.size(), 1);
    }

    void aStoppedDeadlineNeverPasses()
    {
        ExchangeDeadline deadline;
        ExchangeDeadline later; // started after, so it passes after the stopped one would have
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        QSignalSpy laterPassed(&later, &ExchangeDeadline::Passed);
        deadline.start(100ms);
        later.start(300ms);
        deadline.stop();
        QVERIFY(laterPassed.wait(30000));
        QCOMPARE(passed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestExchangeDeadline)
#include "tst_exchangedeadline.moc"
