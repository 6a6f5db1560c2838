#include "CalculationRequest.h"
#include "CertificateNames.h"
#include "ConnectProxy.h"
#include "ConnectionPool.h"
#include "ExchangeProbe.h"
#include "HttpConnection.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "ServiceError.h"
#include "TestCertificates.h"
#include "TestNetwork.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

QString urlFor(const ServiceEndpoint &endpoint, const QString &dayCount = QStringLiteral("40"))
{
    return CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"), dayCount);
}

const QByteArray readable = R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})";

// A TLS server of the tests' own in Python, for what the toolkit's server socket cannot do: started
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

// Sets the proxy variables for the scope of a test, and puts back what was there.
class ProxyVariables
{
public:
    explicit ProxyVariables(const QList<QPair<QByteArray, QByteArray>> &settings)
    {
        for (const char *name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY",
                                 "no_proxy", "NO_PROXY"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (const auto &[name, value] : settings)
            qputenv(name.constData(), value);
    }
    ~ProxyVariables()
    {
        for (const Saved &saved : std::as_const(m_saved)) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void deliversCompleteResponsesWhateverTheStatus_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray answer = R"({"anticipated_scrutiny_end_date":"2023-02-14","procedure":"P"})";
        QTest::newRow("200") << ScriptedResponse::raw(200, answer) << 200 << answer;
        QTest::newRow("404 with JSON") << ScriptedResponse::raw(404, readable) << 404 << readable;
        QTest::newRow("407 with JSON") << ScriptedResponse::raw(407, readable).withHeader("Proxy-Authenticate", "Basic")
                                       << 407 << readable;
        QTest::newRow("500 with HTML") << ScriptedResponse::raw(500, "<html>oops</html>") << 500
                                       << QByteArray("<html>oops</html>");
        QTest::newRow("empty body") << ScriptedResponse::raw(200, {}) << 200 << QByteArray();
        QTest::newRow("chunked") << ScriptedResponse::raw(200, answer).inChunks() << 200 << answer;
        for (const char *interim : {"100 Continue", "102 Processing", "103 Early Hints", "199 Whatever"}) {
            // An interim response is never the reply: the final one after it is.
            QTest::addRow("after a %s", interim)
                << ScriptedResponse::raw(200, answer)
                       .preceded("HTTP/1.1 " + QByteArray(interim) + "\r\nLink: </style.css>; rel=preload\r\n\r\n")
                << 200 << answer;
        }
    }

    void deliversCompleteResponsesWhateverTheStatus()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        server.script(response);
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        const QString url = urlFor(server.endpoint());
        connection.Send("GET", url, 10s);
        QCOMPARE(received.count(), 0); // the send returns before the reply

        QVERIFY(received.wait(5000));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), url);
        QCOMPARE(received.at(0).at(1).toInt(), status);
        QCOMPARE(received.at(0).at(2).toByteArray(), body);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().at(0).method, "GET");
        QCOMPARE(server.requests().at(0).target,
                 "/datewell/calculator/calculate.json?start-date=2023-01-05&procedure=6&day-count=40");
    }

    void requestsCarryNothingButTheHost()
    {
        ScriptedServer server;
        // A cookie to keep, and a redirect that would hand over credentials.
        server.script(ScriptedResponse::raw(200, readable).withHeader("Set-Cookie", "session=secret; Path=/"));
        server.script(ScriptedResponse::raw(302, {}).withHeader(
            "Location", "https://user:secret@localhost:" + QByteArray::number(server.port()) + "/other"));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (const char *dayCount : {"1", "2", "3"}) {
            connection.Send("GET", urlFor(server.endpoint(), QLatin1String(dayCount)), 10s);
            QVERIFY(exchanges->waitUntilEnded());
        }

        QCOMPARE(received.count(), 2); // the redirect with credentials is not followed
        QCOMPARE(server.requests().size(), 3);
        for (const HttpRequest &request : server.requests()) {
            QCOMPARE(request.headers.size(), 1);
            QCOMPARE(request.headers.at(0).first.toLower(), "host");
            QCOMPARE(request.headers.at(0).second, "localhost:" + QByteArray::number(server.port()));
        }
    }

    void eachConnectionAgreesOnHttp11()
    {
        ScriptedServer server; // offers h2 as well
        server.script(ScriptedResponse::raw(200, readable).thenClosing(ScriptedResponse::Then::Close));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QTRY_COMPARE(server.connectionsOpen(), 0); // the next request needs a new connection
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(server.negotiatedProtocols(), QList<QByteArray>({"http/1.1", "http/1.1"}));
    }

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
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QVERIFY(received.wait(5000));
        if (first.then != ScriptedResponse::Then::KeepOpen || !first.unasked.isEmpty())
            QTRY_COMPARE(server.connectionsOpen(), 0); // whatever the server did, the connection is gone

        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 2);
        QVERIFY2(received.at(1).at(2).toByteArray().contains("\"second\""), received.at(1).at(2).toByteArray());
        QCOMPARE(server.requests().size(), requestsSeen);
    }

    // Ends of a connection that the toolkit's own server socket cannot make, from a server of the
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
            connection.Send("GET", urlFor(endpoint, dayCount), 10s);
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
        connection.Send("GET", urlFor(endpoint), 5s);
        QVERIFY(exchanges->waitUntilEnded(8s));
        QCOMPARE(received.count(), 0);
        QCOMPARE(failed.count(), 1);
        const QByteArray said = server.said();
        QVERIFY2(said.contains("request") && !said.contains("renegotiated"), said.constData());
    }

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
        connection.Send("GET", urlFor(endpoint), 5s);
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

    // The connection opened ahead never completes its handshake: a press must not wait on it
    // for long, and a press once it is overdue must not wait on it at all. The connection's own
    // clock, from its opening, says when it has stalled: a press late in the grace waits only for
    // the rest of it, well inside a deadline that the whole grace again would pass.
    void aStalledConnectionAheadHoldsNoRequest_data()
    {
        QTest::addColumn<int>("pressAfterMs"); // -1: once the handshake is overdue
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("connectionsAtPress");
        const int grace = int(HttpConnection::handshakeGrace.count());
        QTest::newRow("press at once") << 0 << 30000 << 1;
        QTest::newRow("press late in the grace") << grace * 3 / 4 << grace * 5 / 6 << 1;
        QTest::newRow("press once the handshake is overdue") << -1 << 30000 << 2;
    }

    void aStalledConnectionAheadHoldsNoRequest()
    {
        QFETCH(int, pressAfterMs);
        QFETCH(int, timeoutMs);
        QFETCH(int, connectionsAtPress);
        ScriptedServer server;
        server.stallHandshakes(1);
        server.script(ScriptedResponse::answer("D", "P"));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.ConnectAhead();
        QTRY_COMPARE(server.connectionsAccepted(), 1);
        const auto links = [&connection] { return connection.findChildren<HttpConnection *>(); };
        if (pressAfterMs < 0)
            QTRY_VERIFY_WITH_TIMEOUT(links().constFirst()->isHandshakeOverdue(), 10000);
        else
            QTest::qWait(pressAfterMs); // the person presses this late
        connection.Send("GET", urlFor(server.endpoint()), std::chrono::milliseconds(timeoutMs));
        // Once overdue, the press opens its own connection at once; before, it waits out the grace.
        QCOMPARE(links().size(), connectionsAtPress);
        QVERIFY(exchanges->waitUntilEnded(HttpConnection::handshakeGrace + 10s));
        QCOMPARE(received.count(), 1);
        QCOMPARE(server.connectionsAccepted(), 2);
        QCOMPARE(server.requests().size(), 1);
    }

    void aStalledHandshakeHoldsUpOnlyItsOwnExchange()
    {
        ScriptedServer server;
        server.stallHandshakes(1);
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 500ms);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 0);

        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 1);
        QCOMPARE(server.connectionsAccepted(), 2);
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

    void transportFailuresDeliverNothing_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<int>("requestsSeen");
        QTest::addColumn<int>("timeoutMs"); // 10 s where the failure must come at once
        const ScriptedResponse good = ScriptedResponse::raw(200, readable);
        QByteArray gzipped = qCompress(readable).mid(4); // zlib data, announced as gzip: a bad check
        QByteArray headerLines;
        for (int line = 0; line < 100; ++line)
            headerLines += "X-Line-" + QByteArray::number(line) + ": x\r\n";

        QTest::newRow("refused connection") << "localhost" << false << good << 0 << 600;
        QTest::newRow("untrusted root") << "rogue-localhost" << true << good << 0 << 600;
        QTest::newRow("certificate for another host") << "other-host" << true << good << 0 << 600;
        QTest::newRow("common name only, no alternative names") << "cn-only" << true << good << 0 << 600;
        QTest::newRow("common name localhost, alternative name another host")
            << "san-elsewhere" << true << good << 0 << 600;
        QTest::newRow("alternative name localhost.evil.test") << "san-suffix" << true << good << 0 << 600;
        QTest::newRow("no answer within the timeout") << "localhost" << true << ScriptedResponse::held() << 1 << 600;
        // About 3 s of body against a timeout of 600 ms.
        QTest::newRow("body outlasting the timeout") << "localhost" << true << good.dripped(50ms) << 1 << 600;
        QTest::newRow("closed mid-body") << "localhost" << true << good.cut(10) << 1 << 10000;
        QTest::newRow("closed before the announced length")
            << "localhost" << true << good.announcing(readable.size() + 20) << 1 << 10000;
        QTest::newRow("gzip body with a bad check")
            << "localhost" << true << ScriptedResponse::raw(200, gzipped).withHeader("Content-Encoding", "gzip") << 1
            << 10000;
        QTest::newRow("body over 1 MiB, chunked")
            << "localhost" << true << ScriptedResponse::raw(200, QByteArray(2 * 1024 * 1024, ' ') + readable).inChunks()
            << 1 << 10000;
        QTest::newRow("3 GB announced") << "localhost" << true << good.announcing(3'000'000'000) << 1 << 10000;
        QTest::newRow("100 header lines")
            << "localhost" << true << good.preceded("HTTP/1.1 200 OK\r\n" + headerLines) << 1 << 10000;
        QTest::newRow("a 64 KB header line")
            << "localhost" << true << good.preceded("HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(64 * 1024, 'x')) << 1
            << 10000;
        QTest::newRow("switching protocols")
            << "localhost" << true << good.preceded("HTTP/1.1 101 Switching Protocols\r\n\r\n") << 1 << 10000;
    }

    void transportFailuresDeliverNothing()
    {
        QFETCH(QString, leaf);
        QFETCH(bool, listening);
        QFETCH(ScriptedResponse, response);
        QFETCH(int, requestsSeen);
        QFETCH(int, timeoutMs);
        ScriptedServer server(leaf);
        server.script(response);
        const ServiceEndpoint endpoint = listening
            ? server.endpoint()
            : ServiceEndpoint{QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()), {}};
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(endpoint, nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        QSignalSpy failed(&connection, &MyURLConnection::ExchangeFailed);

        // A request the server is to see goes on a connection ready beforehand, so that the
        // timeout covers the exchange alone, not a handshake on a busy machine.
        if (requestsSeen > 0)
            QVERIFY(TestNetwork::connectedAhead(connection, server));
        connection.Send("GET", urlFor(endpoint), std::chrono::milliseconds(timeoutMs));

        // The exchange ends by itself, well before the slowest response or a 10 s deadline would.
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(server.requests().size(), requestsSeen);
    }

    void aNewSendAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        server.script(ScriptedResponse::answer("new", "P"));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy failed(&connection, &MyURLConnection::ExchangeFailed); // abandoning is no failure
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1); // the first is really under way
        const QString second = urlFor(server.endpoint(), QStringLiteral("2"));
        connection.Send("GET", second, 10s);

        QVERIFY(received.wait(5000));
        QVERIFY(exchanges->waitUntilEnded());
        // The abandoned answer has arrived and been read to its end, unreported.
        QTRY_VERIFY(TestNetwork::everyConnectionIdle(connection));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(exchanges->sends(), 2);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), second);
        QVERIFY(received.at(0).at(2).toByteArray().contains("new"));
    }

    void anAbandonedExchangesConnectionServesALaterOne()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        server.script(ScriptedResponse::held());
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1);
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("2")), 10s); // on a second connection
        QTRY_COMPARE(server.requests().size(), 2);
        // The first connection reads the abandoned answer to its end and is ready again.
        const auto oneIdle = [&] {
            const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
            return std::any_of(links.cbegin(), links.cend(), [](HttpConnection *link) { return link->isIdle(); });
        };
        QTRY_VERIFY(oneIdle());

        const QString third = urlFor(server.endpoint(), QStringLiteral("3"));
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
            connection.Send("GET", urlFor(server.endpoint(), QString::number(send)), 10s);
            QTRY_COMPARE(server.requests().size(), send);
        }
        server.stallHandshakes(stalls);

        const QString last = urlFor(server.endpoint(), QStringLiteral("99"));
        connection.Send("GET", last, 10s);
        QVERIFY(exchanges->waitUntilEnded(2s));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), last);
        QCOMPARE(server.connectionsAccepted(), busy + stalls);
        QTRY_VERIFY(server.connectionsOpen() <= ConnectionPool::maxConnections);
    }

    void aRequestMovedToAConnectionFreeGoesOutOnce()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        auto *exchanges = new ExchangeProbe;
        auto connection = std::make_unique<MyURLConnection>(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(connection.get(), &MyURLConnection::ContentReceived);
        connection->Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1);
        // The new connection's handshake ends only after the busy one is free again.
        server.delayHandshakes(1, 1000ms);
        const QString moved = urlFor(server.endpoint(), QStringLiteral("99"));
        connection->Send("GET", moved, 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), moved);

        // Once the late handshake is done, the request taken back from it must not follow; the
        // server reads all a connection carried before it sees the connection close.
        const auto secured = [&] {
            const QList<HttpConnection *> links = connection->findChildren<HttpConnection *>();
            return links.size() == 2 && std::all_of(links.cbegin(), links.cend(), [](const HttpConnection *link) {
                       return link->isSecured();
                   });
        };
        QTRY_VERIFY(secured());
        connection.reset();
        QTRY_COMPARE(server.connectionsOpen(), 0);
        const auto sent = std::count_if(server.requests().cbegin(), server.requests().cend(),
                                        [](const HttpRequest &request) { return request.target.endsWith("=99"); });
        QCOMPARE(sent, 1);
    }

    void aRequestAbandonedBeforeItWentOutIsNeverSent()
    {
        ScriptedServer server;
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s); // waits for the handshake
        const QString second = urlFor(server.endpoint(), QStringLiteral("2"));
        connection.Send("GET", second, 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), second);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.connectionsAccepted(), 1);
    }

    void invalidAddressThrowsAndAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(200ms));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint()), 10s);
        QTRY_COMPARE(server.requests().size(), 1);

        const QString invalid = urlFor({QStringLiteral("calc example:99999"), {}});
        try {
            connection.Send("GET", invalid, 10s);
            QFAIL("the send started");
        } catch (const ServiceError &error) {
            QVERIFY2(error.message().contains(invalid), qPrintable(error.message()));
            QVERIFY2(error.message().contains("not a valid HTTPS address"), qPrintable(error.message()));
        }

        QCOMPARE(exchanges->inProgress(), 0);
        QCOMPARE(exchanges->sends(), 1);
        // The abandoned answer comes 200 ms later: nothing is reported once it has been read.
        QTRY_VERIFY(TestNetwork::everyConnectionIdle(connection));
        QCOMPARE(received.count(), 0);
    }

    void eachSendIsAnsweredInTurn()
    {
        ScriptedServer server;
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (const char *dayCount : {"1", "2", "3"}) {
            connection.Send("GET", urlFor(server.endpoint(), QLatin1String(dayCount)), 10s);
            QVERIFY(received.wait(5000));
            QVERIFY(received.last().at(0).toString().endsWith(QLatin1String(dayCount)));
        }
        QCOMPARE(received.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
