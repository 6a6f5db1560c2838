#include "ProxyChoice.h"

#include <QTest>

class TestProxyChoice : public QObject
{
    Q_OBJECT

private slots:
    void choosesAsCurlDoesForHttps_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("proxy"); // type host:port user, or "direct"

        const QString service = QStringLiteral("calc.example.org");
        QTest::newRow("nothing set") << QStringList() << service << "direct";
        QTest::newRow("https_proxy") << QStringList{"https_proxy=http://proxy.lan:3128"} << service
                                     << "http proxy.lan:3128";
        QTest::newRow("HTTPS_PROXY") << QStringList{"HTTPS_PROXY=http://proxy.lan:3128"} << service
                                     << "http proxy.lan:3128";
        QTest::newRow("https_proxy before HTTPS_PROXY")
            << QStringList{"HTTPS_PROXY=http://upper:1", "https_proxy=http://lower:2"} << service << "http lower:2";
        QTest::newRow("https_proxy before all_proxy")
            << QStringList{"all_proxy=http://all:1", "https_proxy=http://https:2"} << service << "http https:2";
        QTest::newRow("all_proxy") << QStringList{"all_proxy=http://all:8080"} << service << "http all:8080";
        QTest::newRow("ALL_PROXY") << QStringList{"ALL_PROXY=socks5h://socks:9050"} << service << "socks5 socks:9050";
        QTest::newRow("http_proxy is for plain HTTP")
            << QStringList{"http_proxy=http://proxy.lan:3128"} << service << "direct";
        QTest::newRow("no scheme, no port") << QStringList{"https_proxy=proxy.lan"} << service << "http proxy.lan:1080";
        QTest::newRow("credentials") << QStringList{"https_proxy=http://me:s%40cret@proxy.lan:3128"} << service
                                     << "http proxy.lan:3128 me:s@cret";
        QTest::newRow("a scheme Qt cannot speak")
            << QStringList{"https_proxy=https://proxy.lan:3128"} << service << "direct";
        QTest::newRow("empty https_proxy, all_proxy set")
            << QStringList{"https_proxy=", "all_proxy=http://all:1"} << service << "http all:1";
        const QStringList proxied{"https_proxy=http://proxy.lan:3128"};
        QTest::newRow("no_proxy names the host")
            << proxied + QStringList{"no_proxy=calc.example.org"} << service << "direct";
        QTest::newRow("no_proxy names its domain")
            << proxied + QStringList{"no_proxy=other.net, example.org"} << service << "direct";
        QTest::newRow("NO_PROXY with a leading dot")
            << proxied + QStringList{"NO_PROXY=.example.org"} << service << "direct";
        QTest::newRow("no_proxy star") << proxied + QStringList{"no_proxy=*"} << service << "direct";
        QTest::newRow("no_proxy, another domain ending alike")
            << proxied + QStringList{"no_proxy=le.org"} << service << "http proxy.lan:3128";
        QTest::newRow("no_proxy in another case") << proxied + QStringList{"no_proxy=EXAMPLE.ORG"} << "Calc.Example.Org"
                                                  << "direct";
        QTest::newRow("localhost") << proxied << "localhost"
                                   << "direct";
        QTest::newRow("127.0.0.1") << proxied << "127.0.0.1"
                                   << "direct";
        QTest::newRow("::1") << proxied << "::1"
                             << "direct";
    }

    void choosesAsCurlDoesForHttps()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, host);
        QFETCH(QString, proxy);
        QProcessEnvironment given;
        for (const QString &setting : environment)
            given.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        const QNetworkProxy chosen = ProxyChoice::forHost(host, given);
        QString described = QStringLiteral("direct");
        if (chosen.type() != QNetworkProxy::NoProxy) {
            described = QStringLiteral("%1 %2:%3")
                            .arg(chosen.type() == QNetworkProxy::HttpProxy ? "http" : "socks5", chosen.hostName())
                            .arg(chosen.port());
            if (!chosen.user().isEmpty())
                described += QStringLiteral(" %1:%2").arg(chosen.user(), chosen.password());
        }
        QCOMPARE(described, proxy);
    }
};

QTEST_APPLESS_MAIN(TestProxyChoice)
#include "tst_proxychoice.moc"
