#include "CalculationRequest.h"
#include "ExchangeProbe.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"
#include "ServiceError.h"
#include "TestNetwork.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QString urlFor(const ServiceEndpoint &endpoint, const QString &dayCount = QStringLiteral("40"))
{
    return CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"), dayCount);
}

const QByteArray readable = R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})";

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
        QTest::newRow("404 with JSON") << 404 << readable;
        QTest::newRow("500 with HTML") << 500 << QByteArray("<html>oops</html>");
        QTest::newRow("empty body") << 200 << QByteArray();
    }

    void deliversCompleteResponsesWhateverTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        server.script(ScriptedResponse::raw(status, body));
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

    void theRequestCarriesOnlyTheClientsOwnHeaders()
    {
        ScriptedServer server;
        MyURLConnection connection(server.endpoint(), nullptr);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);
        connection.Send("GET", urlFor(server.endpoint()), 10s);
        QVERIFY(received.wait(5000));

        QStringList names;
        for (const auto &[name, value] : server.requests().at(0).headers)
            names << QString::fromLatin1(name).toLower();
        names.sort();
        // What the HTTP client adds by itself; the program adds nothing of its own.
        QCOMPARE(names, QStringList({"accept-encoding", "accept-language", "connection", "host", "user-agent"}));
    }

    void transportFailuresDeliverNothing_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<int>("requestsSeen");
        const ScriptedResponse good = ScriptedResponse::raw(200, readable);

        QTest::newRow("refused connection") << "localhost" << false << good << 0;
        QTest::newRow("untrusted root") << "rogue-localhost" << true << good << 0;
        QTest::newRow("certificate for another host") << "other-host" << true << good << 0;
        QTest::newRow("no answer within the timeout") << "localhost" << true << ScriptedResponse::held() << 1;
        // About 3 s of body against a timeout of 600 ms.
        QTest::newRow("body outlasting the timeout") << "localhost" << true << good.dripped(50ms) << 1;
        QTest::newRow("closed mid-body") << "localhost" << true << good.cut(10) << 1;
        QTest::newRow("closed before the announced length")
            << "localhost" << true << good.announcing(readable.size() + 20) << 1;
    }

    void transportFailuresDeliverNothing()
    {
        QFETCH(QString, leaf);
        QFETCH(bool, listening);
        QFETCH(ScriptedResponse, response);
        QFETCH(int, requestsSeen);
        ScriptedServer server(leaf);
        server.script(response);
        const ServiceEndpoint endpoint = listening
            ? server.endpoint()
            : ServiceEndpoint{QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()), {}};
        MyURLConnection connection(endpoint, nullptr);
        ExchangeProbe exchanges(connection);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        connection.Send("GET", urlFor(endpoint), 600ms);

        // The exchange ends by itself, well before the slowest response would have.
        QVERIFY(exchanges.waitUntilEnded(2s));
        QCOMPARE(received.count(), 0);
        QCOMPARE(server.requests().size(), requestsSeen);
    }

    void aNewSendAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(300ms));
        server.script(ScriptedResponse::answer("new", "P"));
        MyURLConnection connection(server.endpoint(), nullptr);
        ExchangeProbe exchanges(connection);
        QSignalSpy received(&connection, &MyURLConnection::ContentReceived);

        connection.Send("GET", urlFor(server.endpoint(), QStringLiteral("1")), 10s);
        QTRY_COMPARE(server.requests().size(), 1); // the first is really under way
        const QString second = urlFor(server.endpoint(), QStringLiteral("2"));
        connection.Send("GET", second, 10s);

        QVERIFY(received.wait(5000));
        QVERIFY(exchanges.waitUntilEnded());
        QCOMPARE(exchanges.sends(), 2);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), second);
        QVERIFY(received.at(0).at(2).toByteArray().contains("new"));
    }

    void invalidAddressThrowsAndAbandonsTheExchangeInProgress()
    {
        ScriptedServer server;
        server.script(ScriptedResponse::answer("old", "P").delayed(200ms));
        MyURLConnection connection(server.endpoint(), nullptr);
        ExchangeProbe exchanges(connection);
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

        QCOMPARE(exchanges.inProgress(), 0);
        QCOMPARE(exchanges.sends(), 1);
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
