#include "DayCountPicker.h"
#include "ProcedurePicker.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QScrollBar>

// The procedure list: the first key picks a row, a selection stays, every row is in view.
class TestProcedureList : public QObject
{
    Q_OBJECT

private slots:
    void theFirstArrowInAListWithNoSelectionPicksTheFirstRow_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("row");
        QTest::newRow("Down") << QList<Qt::Key>{Qt::Key_Down} << 0;
        QTest::newRow("Up") << QList<Qt::Key>{Qt::Key_Up} << 0;
        QTest::newRow("Down, Down") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down} << 1;
        QTest::newRow("End") << QList<Qt::Key>{Qt::Key_End} << 18;
        QTest::newRow("End, Up") << QList<Qt::Key>{Qt::Key_End, Qt::Key_Up} << 17;
        QTest::newRow("type-ahead") << QList<Qt::Key>{Qt::Key_T} << 9;
    }

    void theFirstArrowInAListWithNoSelectionPicksTheFirstRow()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, row);
        WindowDriver driver;
        driver.dayCount()->setFocus();
        QTest::keyClick(driver.dayCount(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.procedures());
        QCOMPARE(driver.procedures()->selectedRow(), -1);
        for (const Qt::Key key : keys)
            QTest::keyClick(driver.procedures(), key);
        QCOMPARE(driver.procedures()->selectedRow(), row);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), int(keys.size()));
        QVERIFY(driver.server().requests().last().target.contains("&procedure=" + QByteArray::number(row + 1) + "&"));
    }

    void theSelectionCannotBeCleared_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("click") << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+click") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+click") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void theSelectionCannotBeCleared()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(3, "2031-01-01", "P"));
        driver.clickRow(3, modifiers);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QTest::keyClick(driver.procedures(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QCOMPARE(driver.exchanges().sends(), 1);
    }

    void theLastRowIsInViewAndClickingItScrollsNothing()
    {
        WindowDriver driver;
        ProcedurePicker *list = driver.procedures();
        const QRect firstRow = list->visualItemRect(list->item(0));
        driver.clickRow(18);
        QCOMPARE(list->selectedRow(), 18);
        QCOMPARE(list->visualItemRect(list->item(0)), firstRow);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down); // moving onto the last row asks the list to show it whole
        QCOMPARE(list->selectedRow(), 18);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->visualItemRect(list->item(0)), firstRow);
        QTRY_VERIFY(!driver.server().requests().isEmpty()
                    && driver.server().requests().last().target.contains("&procedure=19&"));
    }
};

QTEST_MAIN(TestProcedureList)
#include "tst_procedurelist.moc"
