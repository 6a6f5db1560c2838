#include "ExchangeDeadline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace std::chrono_literals;

// The real clock: a deadline never passes early. Qt's default, coarse timers may fire 5 % early,
// three seconds of a minute.
class TestExchangeDeadline : public QObject
{
    Q_OBJECT

private slots:
    void asksForAPreciseTimer()
    {
        ExchangeDeadline deadline;
        const QList<QTimer *> timers = deadline.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.constFirst()->timerType(), Qt::PreciseTimer);
    }

    // A coarse timer of 23 ms is rounded to an even millisecond and passes up to 5 % early, about
    // every other time (one of 20 ms happens to round late): over this many, at least once. A
    // precise one never.
    void neverPassesEarly()
    {
        constexpr auto timeout = 23ms;
        constexpr int repetitions = 120;
        qint64 earliestNs = std::numeric_limits<qint64>::max();
        ExchangeDeadline deadline;
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            QElapsedTimer clock;
            clock.start();
            deadline.start(timeout);
            QVERIFY(passed.wait(30000));
            earliestNs = std::min(earliestNs, clock.nsecsElapsed());
        }
        // Late is allowed on a busy machine; early, never.
        QVERIFY2(earliestNs >= std::chrono::nanoseconds(timeout).count(),
                 qPrintable(QStringLiteral("passed after %1 ms").arg(double(earliestNs) / 1e6)));
        QCOMPARE(passed.size(), repetitions);
    }

    void aNewStartReplacesTheOneBefore()
    {
        ExchangeDeadline deadline;
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        QElapsedTimer clock;
        clock.start();
        deadline.start(50ms);
        deadline.start(150ms);
        QVERIFY(passed.wait(30000));
        QVERIFY(clock.elapsed() >= 150);
        QCOMPARE(passed.size(), 1);
    }

    void aStoppedDeadlineNeverPasses()
    {
        ExchangeDeadline deadline;
        ExchangeDeadline later; // started after, so it passes after the stopped one would have
        QSignalSpy passed(&deadline, &ExchangeDeadline::Passed);
        QSignalSpy laterPassed(&later, &ExchangeDeadline::Passed);
        deadline.start(30ms);
        later.start(90ms);
        deadline.stop();
        QVERIFY(laterPassed.wait(30000));
        QCOMPARE(passed.size(), 0);
    }

    // Another deadline keeps the same kind of time: it is as precise, and passes by itself.
    void anotherIsAnotherDeadline()
    {
        const ExchangeDeadline deadline;
        QObject owner;
        ExchangeDeadline *another = deadline.another(&owner);
        QCOMPARE(another->parent(), &owner);
        QCOMPARE(another->findChild<QTimer *>()->timerType(), Qt::PreciseTimer);
        QSignalSpy passed(another, &ExchangeDeadline::Passed);
        another->start(10ms);
        QVERIFY(passed.wait(30000));
    }
};

QTEST_GUILESS_MAIN(TestExchangeDeadline)
#include "tst_exchangedeadline.moc"
