#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "ProcedurePicker.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Turns the wheel over the widget's middle, in one event per delta given.
void turnWheel(QWidget *widget, const QList<int> &deltas, Qt::Orientation orientation = Qt::Vertical)
{
    const QPointF middle = QRectF(widget->rect()).center();
    for (const int delta : deltas) {
        const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
        QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
}

using WidgetOf = std::function<QWidget *(WindowDriver &)>;

QString dayCountOf(const HttpRequest &request)
{
    const QByteArray key = "day-count=";
    return QString::fromLatin1(request.target.mid(request.target.indexOf(key) + key.size()));
}

} // namespace

class TestQuickInput : public QObject
{
    Q_OBJECT

private slots:
    // One notch, one step, one request, as an arrow press; a touchpad's small steps add up.
    void theWheelStepsTheDayCount_data()
    {
        QTest::addColumn<WidgetOf>("over");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("steps"); // each one request
        QTest::addColumn<QString>("dayCount");
        const WidgetOf field = [](WindowDriver &d) -> QWidget * { return d.dayCount(); };
        // Qt hands a wheel event that the arrow buttons leave to the pair of them.
        const WidgetOf arrows = [](WindowDriver &d) -> QWidget * { return d.arrows(); };
        QTest::newRow("a notch up over the field") << field << QList<int>{120} << 1 << "31";
        QTest::newRow("a notch down over the field") << field << QList<int>{-120} << 1 << "29";
        QTest::newRow("two notches over the arrows") << arrows << QList<int>{120, 120} << 2 << "32";
        QTest::newRow("a notch down over the arrows") << arrows << QList<int>{-120} << 1 << "29";
        QTest::newRow("two notches in one event") << field << QList<int>{240} << 2 << "32";
        QTest::newRow("a touchpad's quarter notches") << field << QList<int>{30, 30, 30, 30} << 1 << "31";
        QTest::newRow("back and forth within a notch") << field << QList<int>{60, -60, 120} << 1 << "31";
    }

    void theWheelStepsTheDayCount()
    {
        QFETCH(WidgetOf, over);
        QFETCH(QList<int>, deltas);
        QFETCH(int, steps);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        turnWheel(over(driver), deltas);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.dayCount()->text(), dayCount);
        QCOMPARE(driver.exchanges().sends(), steps);
        // An earlier step's request may have been dropped for the latest before it went out.
        QCOMPARE(dayCountOf(driver.server().requests().last()), dayCount);
    }

    void aSidewaysWheelLeavesTheDayCount()
    {
        WindowDriver driver;
        turnWheel(driver.dayCount(), {120}, Qt::Horizontal);
        QCOMPARE(driver.dayCount()->text(), "30");
        // The next notch up is the first step.
        turnWheel(driver.dayCount(), {120});
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QCOMPARE(dayCountOf(driver.server().requests().last()), "31");
    }

    // Letters typed within the interval search by prefix; one letter again moves to the next
    // procedure starting with it.
    void typingInTheListFindsAProcedure_data()
    {
        QTest::addColumn<int>("selected"); // before typing; -1 for none
        QTest::addColumn<QStringList>("bursts"); // each typed quickly, with a pause between them
        QTest::addColumn<int>("procedure");
        QTest::newRow("one letter") << -1 << QStringList{"n"} << 5;
        QTest::newRow("a letter twice, quickly") << -1 << QStringList{"nn"} << 6;
        QTest::newRow("a letter three times, round to the first") << -1 << QStringList{"nnn"} << 5;
        QTest::newRow("a letter, a pause, the letter again") << -1 << QStringList{"n", "n"} << 6;
        QTest::newRow("a prefix") << -1 << QStringList{"pu"} << 4;
        QTest::newRow("a longer prefix") << -1 << QStringList{"remedial order (u"} << 15;
        QTest::newRow("capitals") << -1 << QStringList{"TR"} << 10;
        QTest::newRow("a letter past the selected row") << 6 << QStringList{"m"} << 8;
        QTest::newRow("a prefix, from past the selected row") << 7 << QStringList{"made"} << 9;
        QTest::newRow("a prefix that the first letter's row has") << 3 << QStringList{"pub"} << 12;
        QTest::newRow("a letter round to the top") << 18 << QStringList{"l"} << 1;
    }

    void typingInTheListFindsAProcedure()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, bursts);
        QFETCH(int, procedure);
        WindowDriver driver;
        ProcedurePicker *list = driver.procedures();
        if (selected >= 0)
            driver.clickRow(selected);
        list->setFocus();
        for (const QString &burst : bursts) {
            // Past the interval: the next burst starts a search of its own.
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            QTest::keyClicks(list, burst);
        }
        QCOMPARE(list->selectedRow() + 1, procedure);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QVERIFY(driver.server().requests().last().target.contains("&procedure=" + QByteArray::number(procedure) + "&"));
    }

    void typingWhatNoProcedureStartsWithKeepsTheSelection()
    {
        WindowDriver driver;
        driver.clickRow(3);
        QVERIFY(driver.exchanges().waitUntilEnded());
        const int before = driver.exchanges().sends();
        driver.procedures()->setFocus();
        QTest::keyClicks(driver.procedures(), QStringLiteral("xz"));
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), before);
    }
};

QTEST_MAIN(TestQuickInput)
#include "tst_quickinput.moc"
