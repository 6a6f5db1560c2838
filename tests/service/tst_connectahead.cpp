#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "TestNetwork.h"

#include <QTest>

// The connection made ahead opens its TCP connection while TLS is still being prepared, and
// secures that same connection once TLS is ready, verifying the server as any connection does.
class TestConnectAhead : public QObject
{
    Q_OBJECT

private slots:
    void theConnectionAheadOpensWhileTlsIsPrepared_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<bool>("secured");
        QTest::newRow("trusted") << "localhost" << true;
        QTest::newRow("untrusted root") << "rogue-localhost" << false;
        QTest::newRow("certificate for another host") << "other-host" << false;
        QTest::newRow("common name only, no alternative names") << "cn-only" << false;
    }

    void theConnectionAheadOpensWhileTlsIsPrepared()
    {
        QFETCH(QString, leaf);
        QFETCH(bool, secured);
        ScriptedServer server(leaf);
        MyURLConnection connection(server.endpoint(), nullptr);
        connection.ConnectAhead();
        // At once: TLS is being prepared on its worker, which tells its end through the event loop.
        QCOMPARE(TestNetwork::openConnections(connection), 1);
        if (secured) {
            QTRY_COMPARE_WITH_TIMEOUT(server.connectionsReady(), 1, 10000);
        } else {
            // A refused certificate spoils the connection, whatever Qt took first.
            QTRY_COMPARE_WITH_TIMEOUT(TestNetwork::openConnections(connection), 0, 10000);
            QCOMPARE(server.connectionsReady(), 0);
        }
        QCOMPARE(server.connectionsAccepted(), 1); // the handshake went over the TCP connection opened ahead
    }
};

QTEST_MAIN(TestConnectAhead)
#include "tst_connectahead.moc"
