#include "WindowDriver.h"

#include <QTcpServer>

using namespace std::chrono_literals;

namespace {

const QByteArray goodBody = R"({"anticipated_scrutiny_end_date":"2044-04-04","procedure":"New"})";

HttpResponse respond(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

HttpResponse dripped(std::chrono::milliseconds interval)
{
    HttpResponse response = respond(200, goodBody);
    response.dripInterval = interval;
    return response;
}

HttpResponse cutAfter(qsizetype bytes)
{
    HttpResponse response = respond(200, goodBody);
    response.cutAfter = bytes;
    return response;
}

HttpResponse announcingMore()
{
    HttpResponse response = respond(200, goodBody);
    response.declaredLength = goodBody.size() + 100;
    return response;
}

HttpResponse held()
{
    HttpResponse response;
    response.hold = true;
    return response;
}

HttpResponse redirectTo(const QByteArray &location)
{
    HttpResponse response = respond(301, "");
    response.headers.append({"Location", location});
    return response;
}

HttpResponse huge()
{
    // A readable answer padded to 10 MB by a member nobody reads.
    return respond(200, R"({"padding":")" + QByteArray(10 * 1024 * 1024, 'x')
                            + R"(","anticipated_scrutiny_end_date":"2044-04-04","procedure":"New"})");
}

} // namespace

Q_DECLARE_METATYPE(HttpResponse)

// Misbehaving servers, through the real connection and window: the program keeps running, the
// labels show either the complete new answer or exactly what they showed before, and the next
// calculation works.
class TestHostileServers : public QObject
{
    Q_OBJECT

private slots:
    void labelsStayWholeAndTheNextCalculationWorks_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("timeoutMs"); // shortened from the real 60 s
        // The 64-byte body dripped every 50 ms takes about 3.2 s, every 100 ms about 6.4 s.
        QTest::newRow("body dripped within the timeout") << dripped(50ms) << true << 5000;
        QTest::newRow("body dripped past the timeout") << dripped(100ms) << false << 2000;
        QTest::newRow("connection closed mid-body") << cutAfter(20) << false << 1000;
        QTest::newRow("Content-Length larger than the body") << announcingMore() << false << 1000;
        QTest::newRow("invalid UTF-8") << respond(200, "{\"anticipated_scrutiny_end_date\":\"2044-04-\xc3\x28\",\"procedure\":\"New\"}") << false << 1000;
        QTest::newRow("10 MB body") << huge() << true << 5000;
        QTest::newRow("500 with an HTML page") << respond(500, "<html><body><h1>Internal Server Error</h1></body></html>") << false << 1000;
        QTest::newRow("never answers") << held() << false << 1000;
    }

    void labelsStayWholeAndTheNextCalculationWorks()
    {
        QFETCH(HttpResponse, response);
        QFETCH(bool, shown);
        QFETCH(int, timeoutMs);
        WindowDriver driver(QStringLiteral("localhost"), std::chrono::milliseconds(timeoutMs));
        showFirstAnswer(driver);

        driver.server().script(response);
        driver.pressUp();
        QTRY_COMPARE(driver.server().requests().size(), 2);
        if (shown) {
            QTRY_COMPARE_WITH_TIMEOUT(driver.endDate(), "2044-04-04", timeoutMs + 2000);
            QCOMPARE(driver.label("ProcedureLabel")->text(), "New");
        } else {
            QTest::qWait(timeoutMs + 500); // past the timeout: whatever was coming has ended
            expectUnchanged(driver);
        }
        expectNextCalculationWorks(driver);
    }

    void aDowngradeToPlainHttpIsNotFollowed()
    {
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        WindowDriver driver;
        showFirstAnswer(driver);

        driver.server().script(redirectTo("http://localhost:" + QByteArray::number(plain.serverPort())
                                          + "/datewell/calculator/calculate.json"));
        driver.pressUp();
        QTRY_COMPARE(driver.server().requests().size(), 2);
        QTest::qWait(300);
        QVERIFY(!plain.hasPendingConnections());
        expectUnchanged(driver);
        expectNextCalculationWorks(driver);
    }

    void aRedirectWithinTheServiceIsFollowed()
    {
        WindowDriver driver;
        showFirstAnswer(driver);

        driver.server().script(redirectTo("https://localhost:" + QByteArray::number(driver.server().port())
                                          + "/datewell/calculator/moved.json"));
        driver.server().script(respond(200, goodBody));
        driver.pressUp();
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2044-04-04");
        QCOMPARE(driver.server().requests().last().target, "/datewell/calculator/moved.json");
    }

private:
    static void showFirstAnswer(WindowDriver &driver)
    {
        driver.server().script(respond(200, R"({"anticipated_scrutiny_end_date":"2030-01-01","procedure":"First"})"));
        driver.clickRow(1);
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2030-01-01");
    }

    static void expectUnchanged(WindowDriver &driver)
    {
        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "First");
        QVERIFY(driver.label("AnticipatedScrutinyEndDateCaption")->isVisible());
    }

    static void expectNextCalculationWorks(WindowDriver &driver)
    {
        driver.server().script(respond(200, R"({"anticipated_scrutiny_end_date":"2050-05-05","procedure":"Next"})"));
        driver.pressUp();
        QTRY_COMPARE_WITH_TIMEOUT(driver.endDate(), "2050-05-05", 5000);
        QCOMPARE(driver.label("ProcedureLabel")->text(), "Next");
    }
};

QTEST_MAIN(TestHostileServers)
#include "tst_hostile.moc"
