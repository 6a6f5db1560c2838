#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "WindowActions.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QToolButton>

using namespace WindowActions;

// The day count field and its arrows: what the arrows and keys write, what a person may type.
class TestDayCountField : public QObject
{
    Q_OBJECT

private slots:
    void arrowsWriteTheirArithmetic_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("30 up") << "30" << true << "31";
        QTest::newRow("1 down") << "1" << false << "0";
        QTest::newRow("0 down") << "0" << false << "-1";
        QTest::newRow("999 up") << "999" << true << "1000";
        QTest::newRow("empty up") << "" << true << "1";
    }

    void arrowsWriteTheirArithmetic()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->setText(start);
        up ? driver.pressUp() : driver.pressDown();
        QCOMPARE(driver.dayCount()->text(), result);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=" + result.toLatin1()));
    }

    void arrowsRepeatWhileHeld()
    {
        WindowDriver driver;
        QToolButton *up = driver.arrows()->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY(driver.dayCount()->text().toInt() >= 34); // held through a few repeats
        QTest::mouseRelease(up, Qt::LeftButton);
        const int presses = driver.dayCount()->text().toInt() - 30;
        QVERIFY2(presses > 2, qPrintable(driver.dayCount()->text()));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.dayCount()->text().toInt(), 30 + presses); // the release itself adds nothing
        QCOMPARE(driver.exchanges().sends(), presses);
        QVERIFY(
            driver.server().requests().last().target.endsWith("&day-count=" + driver.dayCount()->text().toLatin1()));
    }

    void editsLeaveAtMostThreeDigitsOrNothingChanged_data()
    {
        QTest::addColumn<QString>("written"); // by the program, as the arrows write
        QTest::addColumn<WindowAction>("edit");
        QTest::addColumn<QString>("result");
        const QList<QPair<const char *, WindowAction>> edits = {
            {"digit at the end", typing({Qt::Key_End, Qt::Key_5})},
            {"digit at the start", typing({Qt::Key_Home, Qt::Key_5})},
            {"letter", typing({Qt::Key_End, Qt::Key_A})},
            {"paste 12a", pasting(QStringLiteral("12a"))},
            {"paste 7", pasting(QStringLiteral("7"))},
            {"delete one", typing({Qt::Key_End, Qt::Key_Backspace})},
            {"select all and type",
             [](WindowDriver &d) {
                 QTest::keyClick(d.dayCount(), Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClick(d.dayCount(), Qt::Key_4);
             }},
            {"type 5a-x at the end", typing({Qt::Key_End, Qt::Key_5, Qt::Key_A, Qt::Key_Minus, Qt::Key_X})},
            {"delete, undo, type",
             [](WindowDriver &d) {
                 QTest::keyClick(d.dayCount(), Qt::Key_End);
                 QTest::keyClick(d.dayCount(), Qt::Key_Backspace);
                 QTest::keyClick(d.dayCount(), Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(d.dayCount(), Qt::Key_5);
             }},
        };
        const QMap<QString, QStringList> results = {
            // in the order of the edits above
            {"1000", {"1000", "1000", "1000", "1000", "1000", "100", "4", "1000", "100"}},
            {"-1", {"-1", "-1", "-1", "-1", "-1", "-1", "4", "-1", "-1"}},
            {"30", {"305", "530", "30", "30", "307", "3", "4", "305", "305"}},
            {"", {"5", "5", "", "", "7", "", "4", "5", "5"}},
        };
        for (auto start = results.cbegin(); start != results.cend(); ++start) {
            for (int i = 0; i < edits.size(); ++i)
                QTest::addRow("\"%s\", %s", qPrintable(start.key()), edits.at(i).first)
                    << start.key() << edits.at(i).second << start.value().at(i);
        }
    }

    void editsLeaveAtMostThreeDigitsOrNothingChanged()
    {
        QFETCH(QString, written);
        QFETCH(WindowAction, edit);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->write(written);
        driver.dayCount()->setFocus();
        edit(driver);
        QCOMPARE(driver.dayCount()->text(), result);
        QCOMPARE(driver.exchanges().sends(), 0);
    }

    void theFieldsKeysDoWhatTheArrowsDo_data()
    {
        QTest::addColumn<WindowAction>("keys");
        QTest::addColumn<QString>("dayCount");
        QTest::addColumn<int>("requests");
        QTest::newRow("Up") << typing({Qt::Key_Up}) << "31" << 1;
        QTest::newRow("Down") << typing({Qt::Key_Down}) << "29" << 1;
        QTest::newRow("Up held") << WindowAction([](WindowDriver &d) {
            for (const bool repeat : {false, true, true}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), repeat);
                QApplication::sendEvent(d.dayCount(), &press);
            }
        }) << "33" << 3;
        QTest::newRow("999 Up") << typing(
            {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_Up})
                                << "1000" << 1;
        QTest::newRow("typed, then Return")
            << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_4, Qt::Key_5, Qt::Key_Return}) << "45" << 1;
        QTest::newRow("typed, then Enter") << typing({Qt::Key_Backspace, Qt::Key_Enter}) << "3" << 1;
        QTest::newRow("typed only") << typing({Qt::Key_Backspace, Qt::Key_7}) << "37" << 0;
    }

    void theFieldsKeysDoWhatTheArrowsDo()
    {
        QFETCH(WindowAction, keys);
        QFETCH(QString, dayCount);
        QFETCH(int, requests);
        WindowDriver driver;
        driver.dayCount()->setFocus();
        keys(driver);
        QCOMPARE(driver.dayCount()->text(), dayCount);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), requests);
        if (requests > 0)
            QVERIFY(driver.server().requests().last().target.endsWith("&day-count=" + dayCount.toLatin1()));
        QCOMPARE(QApplication::focusWidget(), driver.dayCount());
    }

    void typingSendsNothingAndTheNextPressUsesIt()
    {
        WindowDriver driver;
        driver.dayCount()->selectAll();
        driver.typeIntoDayCount(QStringLiteral("12"));
        QCOMPARE(driver.dayCount()->text(), "12");
        QCOMPARE(driver.exchanges().sends(), 0);
        driver.pressUp();
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=13"));
    }
};

QTEST_MAIN(TestDayCountField)
#include "tst_daycountfield.moc"
