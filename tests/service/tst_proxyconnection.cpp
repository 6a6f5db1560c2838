#include "CalculationUrl.h"
#include "ConnectProxy.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ProxyVariables.h"
#include "ScriptedServer.h"
#include "TestCertificates.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Through the proxy that the environment names, as curl would choose it.
class TestProxyConnection : public QObject
{
    Q_OBJECT

private slots:
    // Through a CONNECT proxy of the tests' own, to the service under a name that is not
    // localhost (which never goes through a proxy) and that only the proxy can reach.
    void theProxyIsTheOneCurlWouldUse_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("https_proxy") << QByteArray("https_proxy") << true;
        QTest::newRow("HTTPS_PROXY") << QByteArray("HTTPS_PROXY") << true;
        QTest::newRow("all_proxy") << QByteArray("all_proxy") << true;
        QTest::newRow("http_proxy, which is for plain HTTP") << QByteArray("http_proxy") << false;
    }

    void theProxyIsTheOneCurlWouldUse()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, throughProxy);
        ConnectProxy proxy;
        const ProxyVariables settings({{variable, "http://127.0.0.1:" + QByteArray::number(proxy.port())}});
        ScriptedServer server(QStringLiteral("wildcard"));
        server.script(ScriptedResponse::answer("D", "P"));
        const ServiceEndpoint endpoint{QStringLiteral("calc.example.org:%1").arg(server.port()),
                                       TestCertificates::trustedRootFile()};
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", calculationUrl(endpoint), 5s);
        QVERIFY(exchanges->waitUntilEnded(10s));
        QCOMPARE(received.count(), throughProxy ? 1 : 0);
        QCOMPARE(proxy.requests().size(), throughProxy ? 1 : 0);
        if (throughProxy) {
            const QByteArray head = proxy.requests().first();
            QVERIFY2(head.startsWith("CONNECT calc.example.org:" + QByteArray::number(server.port()) + " HTTP/1.1\r\n"),
                     head);
            // Nothing that tells the program apart: no User-Agent, or an empty one.
            static const QRegularExpression userAgent(QStringLiteral("\r\nUser-Agent: *[^\r ]"),
                                                      QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(!userAgent.match(QString::fromLatin1(head)).hasMatch(), head);
        }
    }
};

QTEST_GUILESS_MAIN(TestProxyConnection)
#include "tst_proxyconnection.moc"
