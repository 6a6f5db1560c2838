#include "CalculationUrl.h"
#include "ConnectionPool.h"
#include "ExchangeProbe.h"
#include "HttpConnection.h"
#include "ManualDeadline.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "TestNetwork.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

// The connections kept for the exchanges: reused, replaced when the server closed one, opened anew when a handshake
// stalls, freed when an abandoned answer has been read.
class TestConnectionPool : public QObject
{
    Q_OBJECT

private slots:
    // After the first answer the server does something to the idle connection; the next request
    // must still get its own answer, at once.
    void theNextRequestIsAnsweredWhateverBecameOfTheIdleConnection_data()
    {
        QTest::addColumn<ScriptedResponse>("first");
        QTest::addColumn<ScriptedResponse>("second");
        QTest::addColumn<int>("requestsSeen");
        const ScriptedResponse first = ScriptedResponse::answer("first", "P");
        const ScriptedResponse next = ScriptedResponse::answer("second", "P");
        QTest::newRow("closed") << first.thenClosing(ScriptedResponse::Then::Close) << next << 2;
        QTest::newRow("reset") << first.thenClosing(ScriptedResponse::Then::Reset) << next << 2;
        QTest::newRow("an unasked response while idle")
            << first.followedUnasked("HTTP/1.1 200 OK\r\nContent-Length: 57\r\n\r\n"
                                     R"({"anticipated_scrutiny_end_date":"stale","procedure":"P"})")
            << next << 2;
        // The server closes the kept-alive connection just as the request arrives.
        QTest::newRow("closed on the next request") << first << ScriptedResponse::dropped() << 3;
    }

    void theNextRequestIsAnsweredWhateverBecameOfTheIdleConnection()
    {
        QFETCH(ScriptedResponse, first);
        QFETCH(ScriptedResponse, second);
        QFETCH(int, requestsSeen);
        ScriptedServer server;
        server.script(first);
        server.script(second);
        server.script(ScriptedResponse::answer("second", "P"));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QVERIFY(received.wait(5000));
        if (first.then != ScriptedResponse::Then::KeepOpen || !first.unasked.isEmpty())
            QTRY_COMPARE(server.connectionsOpen(), 0); // whatever the server did, the connection is gone

        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 2);
        QVERIFY2(received.at(1).at(2).toByteArray().contains("\"second\""), received.at(1).at(2).toByteArray());
        QCOMPARE(server.requests().size(), requestsSeen);
    }

    // The connection opened ahead never completes its handshake: a press must not wait on it
    // for long, and a press once it is overdue must not wait on it at all. The connection's own
    // clock, from its opening, says when it has stalled: a press late in the grace waits only for
    // the rest of it. The clock is turned by hand, so a loaded machine's slow handshake is never
    // taken for a stalled one.
    void aStalledConnectionAheadHoldsNoRequest_data()
    {
        QTest::addColumn<int>("pressAfterMs"); // of the grace, turned before the press
        QTest::addColumn<int>("connectionsAtPress");
        QTest::addColumn<int>("waitAfterMs"); // turned after the press until the request goes out
        const int grace = int(HttpConnection::handshakeGrace.count());
        QTest::newRow("press at once") << 0 << 1 << grace;
        QTest::newRow("press late in the grace") << grace * 3 / 4 << 1 << grace - grace * 3 / 4;
        QTest::newRow("press once the handshake is overdue") << grace << 2 << 0;
    }

    void aStalledConnectionAheadHoldsNoRequest()
    {
        QFETCH(int, pressAfterMs);
        QFETCH(int, connectionsAtPress);
        QFETCH(int, waitAfterMs);
        ScriptedServer server;
        server.stallHandshakes(1);
        server.script(ScriptedResponse::answer("D", "P"));
        auto *clock = new ManualDeadline;
        auto *exchanges = new ExchangeProbe(clock);
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.ConnectAhead();
        QTRY_COMPARE(server.connectionsAccepted(), 1);
        clock->advance(std::chrono::milliseconds(pressAfterMs)); // the person presses this late
        QCOMPARE(TestNetwork::hasOverdueHandshake(connection), connectionsAtPress == 2);
        connection.Send("GET", calculationUrl(server.endpoint()), 1min);
        // Once overdue, the press opens its own connection at once; before, it waits out the grace
        // and not a moment longer.
        QTRY_COMPARE(TestNetwork::openConnections(connection), connectionsAtPress);
        if (waitAfterMs > 0) {
            QTRY_VERIFY(TestNetwork::holdsUnsentRequest(connection)); // given to it once TLS is ready
            clock->advance(std::chrono::milliseconds(waitAfterMs - 1));
            QCOMPARE(TestNetwork::openConnections(connection), 1);
            QVERIFY(TestNetwork::holdsUnsentRequest(connection));
            clock->advance(1ms);
        }
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 1);
        QCOMPARE(server.connectionsAccepted(), 2);
        QCOMPARE(server.requests().size(), 1);
    }

    void aStalledHandshakeHoldsUpOnlyItsOwnExchange()
    {
        ScriptedServer server;
        server.stallHandshakes(1);
        auto *clock = new ManualDeadline;
        auto *exchanges = new ExchangeProbe(clock);
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 500ms);
        QTRY_VERIFY(TestNetwork::holdsUnsentRequest(connection)); // on the stalled handshake
        clock->advance(500ms); // within the handshake's grace: the exchange's own deadline ends it
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 0);

        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 1);
        QCOMPARE(server.connectionsAccepted(), 2);
    }

    // No handshake ever ends: the exchange's deadline passes with connections still handshaking for
    // it. They close with it, but for one kept ahead, and that one within its own grace.
    void noHandshakeOutlivesItsExchange_data()
    {
        QTest::addColumn<bool>("aheadFirst"); // a connection ahead, overdue before the press
        QTest::addColumn<int>("connectionsBeforeDeadline");
        QTest::newRow("the press's connection and the one opened when it stalled") << false << 2;
        QTest::newRow("an overdue connection ahead, the press's and the one opened when it stalled") << true << 3;
    }

    void noHandshakeOutlivesItsExchange()
    {
        QFETCH(bool, aheadFirst);
        QFETCH(int, connectionsBeforeDeadline);
        ScriptedServer server;
        server.stallHandshakes(10);
        auto *clock = new ManualDeadline;
        auto *exchanges = new ExchangeProbe(clock);
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy failed(&connection, &MyURLConnection::ExchangeFailed);
        if (aheadFirst) {
            connection.ConnectAhead();
            QTRY_COMPARE(server.connectionsAccepted(), 1);
            clock->advance(HttpConnection::handshakeGrace);
            QVERIFY(TestNetwork::hasOverdueHandshake(connection));
        }
        connection.Send("GET", calculationUrl(server.endpoint()), 60s);
        // The press's own connection stalls too, and another is opened for the request.
        QTRY_COMPARE(server.connectionsAccepted(), connectionsBeforeDeadline - 1);
        clock->advance(HttpConnection::handshakeGrace);
        QTRY_COMPARE(server.connectionsAccepted(), connectionsBeforeDeadline);
        QTRY_COMPARE(server.connectionsOpen(), connectionsBeforeDeadline);

        clock->advance(60s);
        QCOMPARE(exchanges->inProgress(), 0);
        QCOMPARE(failed.count(), 1);
        QTRY_VERIFY(server.connectionsOpen() <= 1);
        // The one kept ahead closes once its own handshake grace has passed.
        clock->advance(HttpConnection::handshakeGrace);
        QTRY_COMPARE(server.connectionsOpen(), 0);
        QCOMPARE(server.connectionsAccepted(), connectionsBeforeDeadline);
    }

    void anAbandonedExchangesConnectionServesALaterOne()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        server.script(ScriptedResponse::held());
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1);
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("2")), 10s); // on a second connection
        QTRY_COMPARE(server.requests().size(), 2);
        // The first connection reads the abandoned answer to its end and is ready again.
        QTRY_VERIFY(TestNetwork::hasIdleConnection(connection));

        const QString third = calculationUrl(server.endpoint(), QStringLiteral("3"));
        connection.Send("GET", third, 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(server.connectionsAccepted(), 2); // no handshake for the third
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), third);
    }

    // Presses that come faster than the answers find every connection busy with an abandoned
    // exchange; the new request must go on the first connection free, not wait for a handshake.
    void aWaitingRequestTakesTheFirstConnectionFree_data()
    {
        QTest::addColumn<int>("busy"); // exchanges abandoned in flight, each on its own connection
        QTest::addColumn<int>("stalls"); // new connections whose handshake then never ends
        QTest::newRow("one busy, the new connection stalls") << 1 << 1;
        // The oldest goes to make room for a new one; one of the others finishes first.
        QTest::newRow("every connection busy, the new one stalls") << ConnectionPool::maxConnections << 1;
    }

    void aWaitingRequestTakesTheFirstConnectionFree()
    {
        QFETCH(int, busy);
        QFETCH(int, stalls);
        ScriptedServer server;
        for (int answer = 0; answer < busy; ++answer)
            server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (int send = 1; send <= busy; ++send) {
            connection.Send("GET", calculationUrl(server.endpoint(), QString::number(send)), 10s);
            QTRY_COMPARE(server.requests().size(), send);
        }
        server.stallHandshakes(stalls);

        const QString last = calculationUrl(server.endpoint(), QStringLiteral("99"));
        connection.Send("GET", last, 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), last);
        // The stalling one was opened, though the server may not have accepted it yet.
        QTRY_COMPARE(server.connectionsAccepted(), busy + stalls);
        QTRY_VERIFY(server.connectionsOpen() <= ConnectionPool::maxConnections);
    }

    void aRequestMovedToAConnectionFreeGoesOutOnce()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        auto *exchanges = new ExchangeProbe;
        auto connection = std::make_unique<MyURLConnection>(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(connection.get(), &MyURLConnection::ContentReceived);
        connection->Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1);
        // The new connection's handshake ends only after the busy one is free again.
        server.delayHandshakes(1, 1000ms);
        const QString moved = calculationUrl(server.endpoint(), QStringLiteral("99"));
        connection->Send("GET", moved, 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), moved);

        // Once the late handshake is done, the request taken back from it must not follow; the
        // server reads all a connection carried before it sees the connection close.
        QTRY_COMPARE(server.connectionsReady(), 2);
        connection.reset();
        QTRY_COMPARE(server.connectionsOpen(), 0);
        const auto sent = std::count_if(server.requests().cbegin(), server.requests().cend(),
                                        [](const HttpRequest &request) { return request.target.endsWith("=99"); });
        QCOMPARE(sent, 1);
    }
};

QTEST_GUILESS_MAIN(TestConnectionPool)
#include "tst_connectionpool.moc"
