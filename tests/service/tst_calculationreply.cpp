#include "CalculationReply.h"
#include "ServiceError.h"

#include <QTest>

class TestCalculationReply : public QObject
{
    Q_OBJECT

private slots:
    void readable_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("both members") << QByteArray(
            R"({"anticipated_scrutiny_end_date":"2023-02-14","procedure":"Treaty objection period A"})")
                                      << "2023-02-14"
                                      << "Treaty objection period A";
        QTest::newRow("extra members ignored")
            << QByteArray(R"({"x":1,"procedure":"P","anticipated_scrutiny_end_date":"D","y":[]})") << "D"
            << "P";
        QTest::newRow("non-ASCII text") << QByteArray(
            "{\"anticipated_scrutiny_end_date\":\"14 f\xc3\xa9vrier\",\"procedure\":\"\xe2\x80\x94\"}")
                                        << QString::fromUtf8("14 f\u00e9vrier") << QString::fromUtf8("\u2014");
        QTest::newRow("integer") << QByteArray(R"({"anticipated_scrutiny_end_date":20230214,"procedure":7})")
                                 << "20230214"
                                 << "7";
        QTest::newRow("fraction") << QByteArray(R"({"anticipated_scrutiny_end_date":0.1,"procedure":-2.5})") << "0.1"
                                  << "-2.5";
        QTest::newRow("booleans") << QByteArray(R"({"anticipated_scrutiny_end_date":true,"procedure":false})") << "true"
                                  << "false";
    }

    void readable()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, endDate);
        QFETCH(QString, procedure);
        const CalculationReply reply = CalculationReply::read(body);
        QCOMPARE(reply.anticipatedScrutinyEndDate, endDate);
        QCOMPARE(reply.procedure, procedure);
    }

    // Each row names the step that must fail, by the start of its message.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failedStep");
        const QString parsing = QStringLiteral("The calculator service's reply is not JSON:");
        const QString objectCheck = QStringLiteral("The calculator service's reply is not a JSON object.");
        const QString endDateLookUp =
            QStringLiteral("The calculator service's reply has no \"anticipated_scrutiny_end_date\".");
        const QString procedureLookUp = QStringLiteral("The calculator service's reply has no \"procedure\".");
        const QString noEndDateText =
            QStringLiteral("The calculator service's reply holds no text in \"anticipated_scrutiny_end_date\".");
        const QString noProcedureText =
            QStringLiteral("The calculator service's reply holds no text in \"procedure\".");
        QTest::newRow("end date missing") << QByteArray(R"({"procedure":"P"})") << endDateLookUp;
        QTest::newRow("end date null") << QByteArray(R"({"anticipated_scrutiny_end_date":null,"procedure":"P"})")
                                       << noEndDateText;
        QTest::newRow("end date an array")
            << QByteArray(R"({"anticipated_scrutiny_end_date":[1, "a"],"procedure":"P"})") << noEndDateText;
        QTest::newRow("end date an object")
            << QByteArray(R"({"anticipated_scrutiny_end_date":{"k": "D"},"procedure":"P"})") << noEndDateText;
        QTest::newRow("procedure null") << QByteArray(R"({"anticipated_scrutiny_end_date":"D","procedure":null})")
                                        << noProcedureText;
        QTest::newRow("procedure an array")
            << QByteArray(R"({"anticipated_scrutiny_end_date":"D","procedure":["P"]})") << noProcedureText;
        QTest::newRow("procedure an object")
            << QByteArray(R"({"anticipated_scrutiny_end_date":"D","procedure":{}})") << noProcedureText;
        QTest::newRow("procedure missing") << QByteArray(R"({"anticipated_scrutiny_end_date":"D"})") << procedureLookUp;
        QTest::newRow("empty object") << QByteArray("{}") << endDateLookUp;
        QTest::newRow("not JSON") << QByteArray("<html>500 Internal Server Error</html>") << parsing;
        QTest::newRow("empty body") << QByteArray() << parsing;
        QTest::newRow("truncated") << QByteArray("{\"anticipated_scrutiny_end_date\":\"D\",\"proc") << parsing;
        QTest::newRow("array") << QByteArray(R"([{"anticipated_scrutiny_end_date":"D","procedure":"P"}])")
                               << objectCheck;
        // The JSON reader takes only an object or an array as a whole document.
        QTest::newRow("number") << QByteArray("42") << parsing;
        QTest::newRow("string") << QByteArray(R"("2023-02-14")") << parsing;
        QTest::newRow("true") << QByteArray("true") << parsing;
        QTest::newRow("null") << QByteArray("null") << parsing;
        QTest::newRow("invalid UTF-8") << QByteArray(
            "{\"anticipated_scrutiny_end_date\":\"2023-02-\xff\",\"procedure\":\"P\"}")
                                       << parsing;
    }

    void unreadable()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failedStep);
        try {
            CalculationReply::read(body);
            QFAIL("the reply was read");
        } catch (const ServiceError &error) {
            QVERIFY2(error.message().startsWith(failedStep), qPrintable(error.message()));
        }
    }
};

QTEST_APPLESS_MAIN(TestCalculationReply)
#include "tst_calculationreply.moc"
