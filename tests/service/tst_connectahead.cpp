#include "HttpConnection.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"

#include <QTcpSocket>
#include <QTest>

#include <algorithm>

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
        const QList<QTcpSocket *> sockets = connection.findChildren<QTcpSocket *>();
        QVERIFY(std::any_of(sockets.cbegin(), sockets.cend(), [](const QTcpSocket *socket) {
            return socket->state() != QAbstractSocket::UnconnectedState;
        }));
        const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
        QCOMPARE(links.size(), 1);
        HttpConnection *link = links.constFirst();
        QTRY_VERIFY_WITH_TIMEOUT(link->isSecured() || link->isSpoilt(), 10000);
        // A refused certificate spoils the connection, whatever the toolkit took first.
        QCOMPARE(link->isSecured() && !link->isSpoilt(), secured);
        QCOMPARE(server.connectionsAccepted(), 1); // the handshake went over the TCP connection opened ahead
    }
};

QTEST_MAIN(TestConnectAhead)
#include "tst_connectahead.moc"
