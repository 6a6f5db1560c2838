#include "CalculationUrl.h"
#include "ConnectionPool.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"

#include <QSignalSpy>
#include <QTest>

#include <array>

using namespace std::chrono_literals;

namespace {

// A redirect to the server, on a path of its own.
ScriptedResponse redirectTo(const ScriptedServer &server)
{
    return ScriptedResponse::raw(302, "").withHeader(
        "Location", "https://localhost:" + QByteArray::number(server.port()) + "/moved");
}

} // namespace

// Room in the pool of connections: made by dropping a connection that carries nothing, never
// the one the exchange in progress is on.
class TestPoolRoom : public QObject
{
    Q_OBJECT

private slots:
    // The service's answers have come from other hosts by redirects, so the pool is full of
    // connections to them; the exchange in progress is on the oldest of them when a connection
    // to the service is opened ahead (as the window does when it is activated again).
    void theExchangeInProgressKeepsItsConnection()
    {
        ScriptedServer service;
        std::array<ScriptedServer, 4> others; // the oldest first, then two more, and one on the way
        ScriptedServer &oldest = others[0];
        ScriptedServer &onTheWay = others[3];
        for (int other = 0; other < 3; ++other) {
            service.script(redirectTo(others.at(other)));
            others.at(other).script(ScriptedResponse::answer("earlier", "P"));
        }
        // The exchange of this test: to another host, then back to the oldest, which answers late.
        service.script(redirectTo(onTheWay));
        onTheWay.script(redirectTo(oldest));
        oldest.script(ScriptedResponse::answer("latest", "P").delayed(1000ms));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(service.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (int earlier = 1; earlier <= 3; ++earlier) {
            connection.Send("GET", calculationUrl(service.endpoint(), QString::number(earlier)), 10s);
            QVERIFY(exchanges->waitUntilEnded());
            QCOMPARE(received.count(), earlier);
        }
        // Each of the other hosts holds one connection, idle, and so does the service.
        for (const ScriptedServer *server : {&service, &others[0], &others[1], &others[2]})
            QTRY_COMPARE(server->connectionsReady(), 1);

        const QString latest = calculationUrl(service.endpoint(), QStringLiteral("4"));
        connection.Send("GET", latest, 30s);
        QTRY_COMPARE(oldest.requests().size(), 2); // the exchange now waits for its answer there
        connection.ConnectAhead(); // no connection to the service is left: the pool makes room
        QCOMPARE(exchanges->inProgress(), 1); // still waiting: the room was made meanwhile
        QTRY_COMPARE(service.connectionsAccepted(), 2);

        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 4);
        QCOMPARE(received.last().at(0).toString(), latest);
        QVERIFY2(received.last().at(2).toByteArray().contains("\"latest\""), received.last().at(2).toByteArray());
        // An idle connection went instead: the next oldest; the others stay.
        QTRY_COMPARE(others[1].connectionsOpen(), 0);
        QCOMPARE(oldest.connectionsOpen(), 1);
        QCOMPARE(others[2].connectionsOpen(), 1);
        QCOMPARE(onTheWay.connectionsOpen(), 1);
        QTRY_VERIFY(service.connectionsOpen() + oldest.connectionsOpen() + others[1].connectionsOpen()
                        + others[2].connectionsOpen() + onTheWay.connectionsOpen()
                    <= ConnectionPool::maxConnections);
    }
};

QTEST_GUILESS_MAIN(TestPoolRoom)
#include "tst_poolroom.moc"
