#include "CalculationRequest.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "ServiceError.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

Q_DECLARE_METATYPE(HttpResponse)

using namespace std::chrono_literals;

namespace {

QString urlFor(const ServiceEndpoint &endpoint, const QString &dayCount = QStringLiteral("40"))
{
    return CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"), dayCount);
}

HttpResponse reply(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

// The connection's exchange is over once its network reply is gone.
bool exchangeEnded(const MyURLConnection &connection)
{
    return connection.findChildren<QNetworkReply *>().isEmpty();
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void deliversCompleteResponsesWhateverTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200") << 200 << QByteArray(R"({"anticipated_scrutiny_end_date":"2023-02-14","procedure":"P"})");
        QTest::newRow("404 with JSON") << 404 << QByteArray(R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})");
        QTest::newRow("500 with HTML") << 500 << QByteArray("<html>oops</html>");
        QTest::newRow("empty body") << 200 << QByteArray();
    }

    void deliversCompleteResponsesWhateverTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        server.script(reply(status, body));
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        const QString url = urlFor(server.endpoint());
        connection.Send("GET", url, 10s);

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

    void sendReturnsBeforeTheReply()
    {
        ScriptedServer server;
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint()), 10s);
        QCOMPARE(received.count(), 0);
        QVERIFY(received.wait(5000));
    }

    void transportFailuresDeliverNothing_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<HttpResponse>("response");
        HttpResponse held;
        held.hold = true;
        HttpResponse dripped = reply(200, QByteArray(40, ' ') + R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})");
        dripped.dripInterval = 20ms; // keeps the line busy for longer than the timeout
        HttpResponse cut = reply(200, R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})");
        cut.cutAfter = 10;
        HttpResponse overAnnounced = reply(200, R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})");
        overAnnounced.declaredLength = overAnnounced.body.size() + 20;

        QTest::newRow("untrusted root") << "rogue-localhost" << HttpResponse();
        QTest::newRow("certificate for another host") << "other-host" << HttpResponse();
        QTest::newRow("no answer within the timeout") << "localhost" << held;
        QTest::newRow("body outlasting the timeout") << "localhost" << dripped;
        QTest::newRow("closed mid-body") << "localhost" << cut;
        QTest::newRow("closed before the announced length") << "localhost" << overAnnounced;
    }

    void transportFailuresDeliverNothing()
    {
        QFETCH(QString, leaf);
        QFETCH(HttpResponse, response);
        ScriptedServer server(leaf);
        server.script(response);
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        connection.Send("GET", urlFor(server.endpoint()), 600ms);

        QTRY_VERIFY_WITH_TIMEOUT(exchangeEnded(connection), 5000);
        QTest::qWait(50);
        QCOMPARE(received.count(), 0);
        const bool tlsRejected = leaf != QLatin1String("localhost");
        QCOMPARE(server.requests().size(), tlsRejected ? 0 : 1);
    }

    void refusedConnectionDeliversNothing()
    {
        QTcpServer placeholder;
        QVERIFY(placeholder.listen(QHostAddress::LocalHost));
        const quint16 freePort = placeholder.serverPort();
        placeholder.close();

        MyURLConnection connection({QStringLiteral("localhost:%1").arg(freePort), {}}, nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor({QStringLiteral("localhost:%1").arg(freePort), {}}), 10s);

        QTRY_VERIFY_WITH_TIMEOUT(exchangeEnded(connection), 5000);
        QTest::qWait(50);
        QCOMPARE(received.count(), 0);
    }

    void aNewSendAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        HttpResponse slow = reply(200, R"({"anticipated_scrutiny_end_date":"old","procedure":"P"})");
        slow.delay = 300ms;
        server.script(slow);
        server.script(reply(200, R"({"anticipated_scrutiny_end_date":"new","procedure":"P"})"));
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1); // the first is really under way
        const QString second = urlFor(server.endpoint(), QStringLiteral("2"));
        connection.Send("GET", second, 10s);

        QVERIFY(received.wait(5000));
        QTest::qWait(500); // long enough for the slow reply, had it not been abandoned
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), second);
        QVERIFY(received.at(0).at(2).toByteArray().contains("new"));
    }

    void invalidAddressThrowsAndAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        HttpResponse slow = reply(200, R"({"anticipated_scrutiny_end_date":"old","procedure":"P"})");
        slow.delay = 200ms;
        server.script(slow);
        MyURLConnection connection(server.endpoint(), nullptr);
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

        QTest::qWait(400);
        QCOMPARE(received.count(), 0);
    }

    void theConnectionIsReusedForTheNextRequest()
    {
        ScriptedServer server;
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        for (const char *dayCount : {"1", "2", "3"}) {
            connection.Send("GET", urlFor(server.endpoint(), QLatin1String(dayCount)), 10s);
            QVERIFY(received.wait(5000));
        }
        QCOMPARE(received.count(), 3);
        QCOMPARE(received.at(2).at(1).toInt(), 200);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
