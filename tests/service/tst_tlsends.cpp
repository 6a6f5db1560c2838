#include "CalculationUrl.h"
#include "CertificateNames.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "TestCertificates.h"
#include "TestNetwork.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A TLS server of the tests' own in Python, for what Qt's server socket cannot do: started
// with its arguments, it prints its port first; it is killed when this goes.
class PythonServer
{
public:
    PythonServer(const QString &python, const QString &script, const QStringList &arguments)
    {
        m_process.start(python, QStringList{script} + arguments);
    }
    ~PythonServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Where it listens, once it has said so; false if it did not within the limit.
    bool waitForPort()
    {
        return QTest::qWaitFor([this] { return m_process.canReadLine(); }, 10000);
    }
    ServiceEndpoint endpoint()
    {
        if (m_port == 0)
            m_port = m_process.readLine().trimmed().toInt();
        return {QStringLiteral("localhost:%1").arg(m_port), TestCertificates::trustedRootFile()};
    }
    // What it has printed since its port.
    QByteArray said() { return m_process.readAll(); }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace

// How TLS ends or is renegotiated by a server, and which host names a certificate covers.
class TestTlsEnds : public QObject
{
    Q_OBJECT

private slots:
    // Ends of a connection that Qt's own server socket cannot make, from a server of the
    // tests' own (it needs Python): close_notify with TCP left open, and TCP's end alone.
    void theEndOfTlsIsReadAsTheServerMeantIt_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("answers"); // the end dates delivered for two requests
        QTest::newRow("close_notify ends a body without a length, TCP left open")
            << "notify-open" << QStringList{"1", "2"};
        QTest::newRow("a body without a length cut by TCP's end alone") << "cut" << QStringList{};
        QTest::newRow("close_notify on an idle connection") << "idle-notify" << QStringList{"1", "2"};
    }

    void theEndOfTlsIsReadAsTheServerMeantIt()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, answers);
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is missing");
        PythonServer server(python, QFINDTESTDATA("support/closing_tls_server.py"),
                            {TestCertificates::path("localhost.pem"), TestCertificates::path("localhost.key"), mode});
        QVERIFY(server.waitForPort());
        const ServiceEndpoint endpoint = server.endpoint();
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QStringList delivered;
        connect(&connection, &MyURLConnection::ContentReceived, this,
                [&delivered](const QString &, int, const QByteArray &body) {
                    delivered << QString::fromLatin1(body.mid(body.indexOf(':') + 2, 1));
                });
        for (const QString &dayCount : {QStringLiteral("1"), QStringLiteral("2")}) {
            // Each well before the 30 s the server holds a connection: the end is read at once.
            connection.Send("GET", calculationUrl(endpoint, dayCount), 10s);
            QVERIFY(exchanges->waitUntilEnded(5s));
            // The next request comes once the server has ended the idle connection.
            QTRY_VERIFY(!TestNetwork::hasIdleConnection(connection));
        }
        QCOMPARE(delivered, answers);
    }

    // A TLS 1.2 server that renegotiates, once the request is in, to a certificate from a root
    // nobody trusts, and answers only after that. Renegotiation is refused, so no certificate but
    // the one checked at the start can ever speak for the service.
    void renegotiationIsRefused()
    {
        // pyOpenSSL is Debian's package, for Debian's own interpreter.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty()
            || QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import OpenSSL")}) != 0)
            QSKIP("python3 with pyOpenSSL is missing");
        PythonServer server(python, QFINDTESTDATA("support/renegotiating_tls_server.py"),
                            {TestCertificates::path("localhost.pem"), TestCertificates::path("localhost.key"),
                             TestCertificates::path("rogue-localhost.pem"),
                             TestCertificates::path("rogue-localhost.key")});
        QVERIFY(server.waitForPort());
        const ServiceEndpoint endpoint = server.endpoint();
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        QSignalSpy failed(&connection, &MyURLConnection::ExchangeFailed);
        connection.Send("GET", calculationUrl(endpoint), 5s);
        QVERIFY(exchanges->waitUntilEnded(8s));
        QCOMPARE(received.count(), 0);
        QCOMPARE(failed.count(), 1);
        const QByteArray said = server.said();
        QVERIFY2(said.contains("request") && !said.contains("renegotiated"), said.constData());
    }

    // A wildcard stands for exactly one whole label at the left, never more, never none.
    void aWildcardNameCoversOneLabel_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("certified");
        QTest::newRow("a.example.org") << "a.example.org" << true;
        QTest::newRow("in capitals") << "A.Example.ORG" << true;
        QTest::newRow("two labels deeper") << "a.b.example.org" << false;
        QTest::newRow("the bare domain") << "example.org" << false;
        QTest::newRow("as a prefix of another host") << "a.example.org.evil.test" << false;
        QTest::newRow("another domain ending alike") << "a.badexample.org" << false;
    }

    void aWildcardNameCoversOneLabel()
    {
        QFETCH(QString, host);
        QFETCH(bool, certified);
        const QList<QSslCertificate> wildcard = QSslCertificate::fromPath(TestCertificates::path("wildcard.pem"));
        QCOMPARE(wildcard.size(), 1);
        QCOMPARE(CertificateNames::certifies(wildcard.first(), host), certified);
    }
};

QTEST_GUILESS_MAIN(TestTlsEnds)
#include "tst_tlsends.moc"
