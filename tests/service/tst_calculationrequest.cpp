#include "CalculationRequest.h"

#include <QTest>

class TestCalculationRequest : public QObject
{
    Q_OBJECT

private slots:
    void url_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("dayCount");
        QTest::addColumn<QString>("query");
        QTest::newRow("procedure and day count") << "6"
                                                 << "40"
                                                 << "start-date=2023-01-05&procedure=6&day-count=40";
        QTest::newRow("no procedure selected") << "0"
                                               << "40"
                                               << "start-date=2023-01-05&procedure=0&day-count=40";
        QTest::newRow("empty day count") << "6"
                                         << ""
                                         << "start-date=2023-01-05&procedure=6&day-count=";
        QTest::newRow("negative day count") << "6"
                                            << "-1"
                                            << "start-date=2023-01-05&procedure=6&day-count=-1";
    }

    void url()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, dayCount);
        QFETCH(QString, query);
        const QString startDate = CalculationRequest::startDateText(QDate(2023, 1, 5));
        QCOMPARE(startDate, "2023-01-05");
        QCOMPARE(CalculationRequest::url("calc.example:8443", startDate, procedure, dayCount),
                 "https://calc.example:8443/datewell/calculator/calculate.json?" + query);
    }

    void startDateTextHasFourDigitYearAndTwoDigitMonthAndDay()
    {
        QCOMPARE(CalculationRequest::startDateText(QDate(987, 12, 31)), "0987-12-31");
    }
};

QTEST_APPLESS_MAIN(TestCalculationRequest)
#include "tst_calculationrequest.moc"
