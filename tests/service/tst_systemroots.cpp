#include "CalculationRequest.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "TestCertificates.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Run by tests/network/with-system-root with the untrusted test root as the system's only root:
// the system's roots, read on demand, count beside the extra roots compiled in.
class TestSystemRoots : public QObject
{
    Q_OBJECT

private slots:
    void bothTheSystemsRootsAndTheExtraOnesAreTrusted_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::newRow("a leaf from the system's root") << "rogue-localhost";
        QTest::newRow("a leaf from an extra root") << "localhost";
    }

    void bothTheSystemsRootsAndTheExtraOnesAreTrusted()
    {
        QFETCH(QString, leaf);
        ScriptedServer server(leaf);
        const ServiceEndpoint endpoint = server.endpoint(); // extra roots: the trusted test root
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET",
                        CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"),
                                                QStringLiteral("40")),
                        10s);
        QVERIFY(exchanges->waitUntilEnded(10s));
        QCOMPARE(received.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSystemRoots)
#include "tst_systemroots.moc"
