#include "CalculationUrl.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "ServiceError.h"
#include "TestNetwork.h"

#include <QSignalSpy>
#include <QTest>

#include <utility>

using namespace std::chrono_literals;

namespace {

const QByteArray readable = R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})";

} // namespace

// One exchange at a time over the connection: what goes out, what comes back, what a failure, an abandonment or an
// invalid address leaves.
class TestExchange : public QObject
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

        const QString url = calculationUrl(server.endpoint());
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
            connection.Send("GET", calculationUrl(server.endpoint(), QLatin1String(dayCount)), 10s);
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
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QTRY_COMPARE(server.connectionsOpen(), 0); // the next request needs a new connection
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("2")), 10s);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(server.negotiatedProtocols(), QList<QByteArray>({"http/1.1", "http/1.1"}));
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
        connection.Send("GET", calculationUrl(endpoint), std::chrono::milliseconds(timeoutMs));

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

        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1); // the first is really under way
        const QString second = calculationUrl(server.endpoint(), QStringLiteral("2"));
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

    void aRequestAbandonedBeforeItWentOutIsNeverSent()
    {
        ScriptedServer server;
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s); // waits for the handshake
        const QString second = calculationUrl(server.endpoint(), QStringLiteral("2"));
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
        connection.Send("GET", calculationUrl(server.endpoint()), 10s);
        QTRY_COMPARE(server.requests().size(), 1);

        const QString invalid = calculationUrl({QStringLiteral("calc example:99999"), {}});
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

    // A receiver that sends again at once, from inside ContentReceived, on the connection that just
    // answered: every later receiver still gets the whole reply, and the new request its answer.
    void aReceiverThatSendsAtOnceLeavesTheOthersTheirReply()
    {
        ScriptedServer server;
        const ScriptedResponse first = ScriptedResponse::answer("first", "P");
        server.script(first);
        server.script(ScriptedResponse::answer("second", "P"));
        auto *exchanges = new ExchangeProbe;
        MyURLConnection connection(server.endpoint(), nullptr, exchanges);
        const QString again = calculationUrl(server.endpoint(), QStringLiteral("2"));
        bool sentAgain = false;
        connect(&connection, &MyURLConnection::ContentReceived, &connection, [&] {
            if (!std::exchange(sentAgain, true))
                connection.Send("GET", again, 10s);
        });
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        QVERIFY(TestNetwork::connectedAhead(connection, server)); // the reply and the new request share it

        connection.Send("GET", calculationUrl(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(received.count(), 2);
        QVERIFY(exchanges->waitUntilEnded());
        QCOMPARE(received.at(0).at(2).toByteArray(), first.response.body);
        QCOMPARE(received.at(1).at(0).toString(), again);
        QVERIFY(received.at(1).at(2).toByteArray().contains("\"second\""));
        QCOMPARE(server.connectionsAccepted(), 1);
    }

    void eachSendIsAnsweredInTurn()
    {
        ScriptedServer server;
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (const char *dayCount : {"1", "2", "3"}) {
            connection.Send("GET", calculationUrl(server.endpoint(), QLatin1String(dayCount)), 10s);
            QVERIFY(received.wait(5000));
            QVERIFY(received.last().at(0).toString().endsWith(QLatin1String(dayCount)));
        }
        QCOMPARE(received.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
