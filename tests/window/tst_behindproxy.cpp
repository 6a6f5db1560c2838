#include "ConnectProxy.h"
#include "ProxyVariables.h"
#include "ScriptedServer.h"
#include "TestCertificates.h"
#include "WindowDriver.h"

#include <QHostInfo>
#include <QProcess>

namespace {

// The packets sent to the address so far, as the network's own rules counted them.
int packetsTo(const QString &address)
{
    QProcess iptables;
    iptables.start(QStringLiteral("iptables"), {"-n", "-v", "-x", "-L", "OUTPUT"});
    if (!iptables.waitForFinished(10000) || iptables.exitCode() != 0)
        qFatal("iptables cannot list its rules: %s", iptables.readAllStandardError().constData());
    int packets = 0;
    const QStringList lines = QString::fromLocal8Bit(iptables.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 9 && fields.at(8) == address)
            packets += fields.at(0).toInt();
    }
    return packets;
}

} // namespace

// Run by tests/network/with-proxy-only: the service's name has an address that only the proxy
// may reach; everything the window sends there goes through the proxy that https_proxy names.
class TestBehindProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QList<QHostAddress> addresses = QHostInfo::fromName(QStringLiteral("dropped.example.org")).addresses();
        if (addresses != QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2"))})
            QFAIL("dropped.example.org must name 127.0.0.2: run this under with-proxy-only");
    }

    // The window opens and connects ahead, then the person chooses a procedure: the connection
    // ahead is the proxy's tunnel, and it carries the request; nothing goes to the service's
    // address itself.
    void everythingGoesThroughTheProxy_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("direct connections dropped") << "dropped.example.org"
                                                    << "127.0.0.2";
        QTest::newRow("direct connections refused") << "refused.example.org"
                                                    << "127.0.0.3";
    }

    void everythingGoesThroughTheProxy()
    {
        QFETCH(QString, host);
        QFETCH(QString, address);
        ConnectProxy proxy;
        const ProxyVariables settings({{"https_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.port())}});
        ScriptedServer server(QStringLiteral("wildcard"));
        server.script(ScriptedResponse::answer("2031-01-01", "P"));
        const QString service = QStringLiteral("%1:%2").arg(host).arg(server.port());
        WindowDriver driver(ServiceEndpoint{service, TestCertificates::trustedRootFile()});

        // Secured through the proxy before anything is asked.
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionsReady(), 1, 10000);
        QCOMPARE(proxy.requests().size(), 1);
        const QByteArray head = proxy.requests().constFirst();
        QVERIFY2(head.startsWith("CONNECT " + service.toLatin1() + " HTTP/1.1\r\n"), head);

        driver.clickRow(2);
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-01-01");
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.connectionsAccepted(), 1); // the connection ahead carried the request
        QCOMPARE(proxy.requests().size(), 1);
        QCOMPARE(packetsTo(address), 0);
    }
};

QTEST_MAIN(TestBehindProxy)
#include "tst_behindproxy.moc"
