#include "DayCount.h"

#include <QTest>

class TestDayCount : public QObject
{
    Q_OBJECT

private slots:
    void stepped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::newRow("30 up") << "30" << 1 << "31";
        QTest::newRow("1 down") << "1" << -1 << "0";
        QTest::newRow("0 down") << "0" << -1 << "-1";
        QTest::newRow("999 up") << "999" << 1 << "1000";
        QTest::newRow("-1 up") << "-1" << 1 << "0";
        QTest::newRow("leading zeros") << "007" << 1 << "8";
        QTest::newRow("empty up") << "" << 1 << "1";
        QTest::newRow("empty down") << "" << -1 << "-1";
        QTest::newRow("largest stays") << "9223372036854775807" << 1 << "9223372036854775807";
        QTest::newRow("smallest stays") << "-9223372036854775808" << -1 << "-9223372036854775808";
        QTest::newRow("beyond 64 bits reads as 0") << "99999999999999999999" << 1 << "1";
    }

    void stepped()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, result);
        QCOMPARE(DayCount::stepped(text, step), result);
    }
};

QTEST_APPLESS_MAIN(TestDayCount)
#include "tst_daycount.moc"
