#include "MyURLConnection.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QTcpServer>

using namespace std::chrono_literals;

namespace {

const QByteArray goodBody = R"({"anticipated_scrutiny_end_date":"2044-04-04","procedure":"New"})";

ScriptedResponse good()
{
    return ScriptedResponse::raw(200, goodBody);
}

ScriptedResponse redirectTo(const QByteArray &location)
{
    return ScriptedResponse::raw(301, "").withHeader("Location", location);
}

ScriptedResponse huge()
{
    // A readable answer padded to 10 MB by a member nobody reads.
    return ScriptedResponse::raw(200,
                                 R"({"padding":")" + QByteArray(10 * 1024 * 1024, 'x')
                                     + R"(","anticipated_scrutiny_end_date":"2044-04-04","procedure":"New"})");
}

// The states the result area can be in when the reply arrives.
void fresh(WindowDriver &)
{
}

void waitingFirst(WindowDriver &driver)
{
    driver.server().script(ScriptedResponse::held());
    driver.pressDown();
    QTRY_COMPARE(driver.server().requests().size(), 1);
}

void shown(WindowDriver &driver)
{
    driver.showAnswer(1, "2030-01-01", "First");
}

struct ShownResult
{
    QString procedure;
    bool caption;
};

ShownResult shownResult(WindowDriver &driver)
{
    return {driver.procedureText(), driver.captionShown()};
}

} // namespace

// Misbehaving servers and unreadable replies, through the real connection and window: the program
// keeps running, the labels show either the complete new answer or exactly what they showed
// before, and the next calculation works.
class TestHostileServers : public QObject
{
    Q_OBJECT

private slots:
    void labelsStayWholeAndTheNextCalculationWorks_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<int>("timeoutMs"); // shortened from the real 60 s
        QTest::addColumn<WindowAction>("arrange");
        QTest::addColumn<bool>("answerShown");

        // The 64-byte body dripped every 50 ms takes about 3.2 s, every 100 ms about 6.4 s.
        QTest::newRow("body dripped within the timeout") << good().dripped(50ms) << 5000 << WindowAction(shown) << true;
        QTest::newRow("body dripped past the timeout") << good().dripped(100ms) << 2000 << WindowAction(shown) << false;
        QTest::newRow("never answers") << ScriptedResponse::held() << 1000 << WindowAction(shown) << false;
        QTest::newRow("connection closed mid-body") << good().cut(20) << 1000 << WindowAction(shown) << false;
        QTest::newRow("Content-Length larger than the body")
            << good().announcing(goodBody.size() + 100) << 1000 << WindowAction(shown) << false;
        // An answer is a few hundred bytes; anything past 1 MiB is refused as it comes.
        QTest::newRow("10 MB body") << huge() << 5000 << WindowAction(shown) << false;
        QTest::newRow("2 MiB chunked body")
            << ScriptedResponse::raw(200, QByteArray(2 << 20, ' ') + goodBody).inChunks() << 5000 << WindowAction(shown)
            << false;
        QTest::newRow("after 103 Early Hints")
            << good().preceded("HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n") << 5000 << WindowAction(shown) << true;
        QTest::newRow("407 with the answer")
            << ScriptedResponse::raw(407, goodBody) << 5000 << WindowAction(shown) << true;
        QTest::newRow("gzip body") << good().withHeader("Content-Encoding", "gzip") << 5000 << WindowAction(shown)
                                   << false;
        QTest::newRow("connection closed once idle")
            << good().thenClosing(ScriptedResponse::Then::Close) << 5000 << WindowAction(shown) << true;
        QTest::newRow("connection reset once idle")
            << good().thenClosing(ScriptedResponse::Then::Reset) << 5000 << WindowAction(shown) << true;

        const QList<QPair<const char *, QByteArray>> unreadable = {
            {"not JSON", "2031-03-04"},
            {"not an object", R"(["2031-03-04","P"])"},
            {"top-level null", "null"},
            {"end date missing", R"({"procedure":"P"})"},
            {"procedure missing", R"({"anticipated_scrutiny_end_date":"2031-03-04"})"},
            {"invalid UTF-8", "{\"anticipated_scrutiny_end_date\":\"2044-04-\xc3\x28\",\"procedure\":\"New\"}"},
            {"stand-in's 400", R"({"error":"procedure must be a whole number from 1 to 19"})"},
        };
        const QList<QPair<const char *, WindowAction>> states = {
            {"fresh", fresh}, {"waiting, first", waitingFirst}, {"shown", shown}};
        for (const auto &[kind, body] : unreadable) {
            for (const auto &[state, arrange] : states)
                QTest::addRow("%s, from %s", kind, state)
                    << ScriptedResponse::raw(200, body) << 5000 << arrange << false;
        }
        QTest::newRow("500 with an HTML page, from fresh")
            << ScriptedResponse::raw(500, "<html><body><h1>Internal Server Error</h1></body></html>") << 5000
            << WindowAction(fresh) << false;
    }

    void labelsStayWholeAndTheNextCalculationWorks()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(int, timeoutMs);
        QFETCH(WindowAction, arrange);
        QFETCH(bool, answerShown);
        const std::chrono::milliseconds timeout(timeoutMs);
        WindowDriver driver(QStringLiteral("localhost"), timeout);
        // The short timeout is to cover each exchange, never the first handshake on a busy machine.
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        RETURN_IF_FAILED(arrange(driver));
        const ShownResult before = shownResult(driver);

        // Short timeouts cover the exchange alone; a press that abandons one in flight needs a
        // new connection, and those rows wait long enough for its handshake.
        if (!driver.exchanges().inProgress())
            QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        driver.server().script(response);
        driver.pressUp();
        // The exchange ends by itself (read, failed or timed out) before anything else happens.
        QVERIFY(driver.exchanges().waitUntilEnded(timeout + 1500ms));
        if (response.then != ScriptedResponse::Then::KeepOpen) {
            // The next press is to meet a connection the window knows is gone, not race the close.
            QTRY_VERIFY(!TestNetwork::hasIdleConnection(*driver.connection()));
        }
        if (answerShown) {
            QCOMPARE(driver.endDate(), "2044-04-04");
            QCOMPARE(driver.procedureText(), "New");
            QVERIFY(driver.captionShown());
        } else {
            QCOMPARE(driver.endDate(), "Er ...");
            QCOMPARE(driver.procedureText(), before.procedure);
            QCOMPARE(driver.captionShown(), before.caption);
        }
        RETURN_IF_FAILED(expectNextCalculationWorks(driver));
    }

    void anUnaskedResponseIsNeverTakenForAnAnswer()
    {
        WindowDriver driver;
        driver.server().script(
            ScriptedResponse::answer("2030-01-01", "First")
                .followedUnasked("HTTP/1.1 200 OK\r\nContent-Length: 66\r\n\r\n"
                                 R"({"anticipated_scrutiny_end_date":"1999-09-09","procedure":"Stale"})"));
        driver.clickRow(1);
        QVERIFY(driver.waitForAnswer());
        QTRY_COMPARE(driver.server().connectionsOpen(), 0); // the connection that spoke unasked is gone
        RETURN_IF_FAILED(expectNextCalculationWorks(driver));
    }

    void aStalledHandshakeHoldsUpOnlyItsOwnPress()
    {
        WindowDriver driver(QStringLiteral("localhost"), std::chrono::milliseconds(1000));
        driver.server().stallHandshakes(1);
        driver.pressUp();
        QVERIFY(driver.exchanges().waitUntilEnded(2500ms));
        QCOMPARE(driver.endDate(), "Er ...");
        RETURN_IF_FAILED(expectNextCalculationWorks(driver));
    }

    // Redirects are followed within HTTPS, five hops at the most and all within the one timeout;
    // never down to plain HTTP. Each hop is a path within the service, or "http:" and a path for a
    // plain HTTP server beside it. A chain alternating between two paths is a loop.
    void redirects_data()
    {
        QTest::addColumn<QStringList>("hops");
        QTest::addColumn<int>("hopDelayMs");
        QTest::addColumn<int>("timeoutMs"); // 0: the window's own
        QTest::addColumn<bool>("answerShown");
        QTest::addColumn<int>("requests"); // that the service sees, the first one's too; -1: at most five
        QTest::addColumn<bool>("thenNextWorks");
        const QString moved = QStringLiteral("/datewell/calculator/moved.json");
        const QString a = QStringLiteral("/datewell/calculator/a.json");
        const QString b = QStringLiteral("/datewell/calculator/b.json");
        QTest::newRow("within the service") << QStringList({moved}) << 0 << 0 << true << 2 << false;
        QTest::newRow("five hops, then the answer") << QStringList({a, b, a, b, a}) << 0 << 0 << true << 6 << false;
        QTest::newRow("six hops") << QStringList({a, b, a, b, a, b}) << 0 << 0 << false << 6 << false;
        QTest::newRow("a loop, A to B to A")
            << QStringList({a, b, a, b, a, b, a, b, a, b, a, b}) << 0 << 0 << false << 6 << false;
        QTest::newRow("down to plain HTTP") << QStringList({QStringLiteral("http:/datewell/calculator/calculate.json")})
                                            << 0 << 0 << false << 1 << true;
        // Each hop well within the timeout, all of them together well past it.
        QTest::newRow("five slow hops, past the timeout")
            << QStringList({moved, moved, moved, moved, moved}) << 400 << 1500 << false << -1 << false;
    }

    void redirects()
    {
        QFETCH(QStringList, hops);
        QFETCH(int, hopDelayMs);
        QFETCH(int, timeoutMs);
        QFETCH(bool, answerShown);
        QFETCH(int, requests);
        QFETCH(bool, thenNextWorks);
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        WindowDriver driver(QStringLiteral("localhost"),
                            timeoutMs > 0 ? std::optional(std::chrono::milliseconds(timeoutMs)) : std::nullopt);
        // A short timeout is to cover the hops alone, never a handshake on a busy machine.
        if (timeoutMs > 0)
            QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        else
            RETURN_IF_FAILED(shown(driver));
        const QString before = driver.procedureText();
        const qsizetype requestsBefore = driver.server().requests().size();
        const QByteArray service = "https://localhost:" + QByteArray::number(driver.server().port());
        const QByteArray plainHttp = "http://localhost:" + QByteArray::number(plain.serverPort());
        for (const QString &hop : std::as_const(hops)) {
            const QByteArray location =
                hop.startsWith(QLatin1String("http:")) ? plainHttp + hop.mid(5).toLatin1() : service + hop.toLatin1();
            driver.server().script(redirectTo(location).delayed(std::chrono::milliseconds(hopDelayMs)));
        }
        if (answerShown)
            driver.server().script(good());

        driver.pressUp();
        QVERIFY(driver.exchanges().waitUntilEnded());
        QVERIFY(!plain.hasPendingConnections());
        const int seen = int(driver.server().requests().size() - requestsBefore);
        if (requests >= 0)
            QCOMPARE(seen, requests);
        else
            QVERIFY2(seen <= MyURLConnection::maxRedirects, qPrintable(QString::number(seen)));
        if (answerShown) {
            QCOMPARE(driver.endDate(), "2044-04-04");
            QCOMPARE(driver.server().requests().last().target, hops.last().toLatin1());
        } else {
            QCOMPARE(driver.endDate(), "Er ...");
            QCOMPARE(driver.procedureText(), before);
        }
        if (thenNextWorks)
            RETURN_IF_FAILED(expectNextCalculationWorks(driver));
    }

private:
    static void expectNextCalculationWorks(WindowDriver &driver)
    {
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        driver.server().script(ScriptedResponse::answer("2050-05-05", "Next"));
        driver.pressUp();
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2050-05-05");
        QCOMPARE(driver.procedureText(), "Next");
        QVERIFY(driver.captionShown());
    }
};

QTEST_MAIN(TestHostileServers)
#include "tst_hostile.moc"
