#include "CalculationRequest.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "TestCertificates.h"

#include <QHostInfo>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Run by tests/network/with-broken-ipv6: the service's name has an IPv6 address whose packets
// are dropped, and an IPv4 one that works.
class TestBrokenIpv6 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QList<QHostAddress> addresses = QHostInfo::fromName(QStringLiteral("both.example.org")).addresses();
        if (addresses.size() < 2 || addresses.constFirst().protocol() != QAbstractSocket::IPv6Protocol)
            QFAIL("both.example.org must name ::1 first, then 127.0.0.1: run this under with-broken-ipv6");
    }

    void theWorkingFamilyAnswersAtOnce()
    {
        // Each address tried for its whole timeout in turn would take half a minute per connection.
        ScriptedServer server(QStringLiteral("wildcard")); // on 127.0.0.1 only
        for (int i = 0; i < 2; ++i)
            server.script(ScriptedResponse::answer("D", "P").thenClosing(ScriptedResponse::Then::Close));
        const ServiceEndpoint endpoint{QStringLiteral("both.example.org:%1").arg(server.port()),
                                       TestCertificates::trustedRootFile()};
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        // Twice: the second on a new connection, as the server closed the first.
        for (const QString &dayCount : {QStringLiteral("1"), QStringLiteral("2")}) {
            connection.Send(
                "GET",
                CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"), dayCount),
                60s);
            QVERIFY(exchanges->waitUntilEnded(5s));
            QTRY_COMPARE(server.connectionsOpen(), 0);
        }
        QCOMPARE(received.count(), 2);
        QCOMPARE(server.connectionsAccepted(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBrokenIpv6)
#include "tst_brokenipv6.moc"
