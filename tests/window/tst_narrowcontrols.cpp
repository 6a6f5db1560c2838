#include "ManualDayClock.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QCalendarWidget>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <utility>

// Controls sized smaller than designed still draw every procedure's name and every day whole.
class TestNarrowControls : public QObject
{
    Q_OBJECT

private slots:
    void procedureNamesFitANarrowerList_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("as designed") << 710;
        QTest::newRow("a little narrower") << 680;
        QTest::newRow("much narrower") << 450;
    }

    void procedureNamesFitANarrowerList()
    {
        // Sized while still hidden, as the window fits itself to its screen before it appears:
        // each name is drawn whole, in the list's own font wherever that fits.
        QFETCH(int, width);
        ProcedurePicker list(nullptr);
        QFont font = list.font();
        font.setPixelSize(16);
        list.setFont(font);
        list.setGeometry(0, 0, width, 495);
        list.addRows(ProcedureCatalogue::entries(), 26);
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        const int room = list.contentsRect().width() - margins;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem *item = list.item(row);
            const int needed = QFontMetrics(font).horizontalAdvance(item->text());
            const int drawn = QFontMetrics(item->font()).horizontalAdvance(item->text());
            QVERIFY2(drawn <= room, qPrintable(item->text()));
            if (needed <= room)
                QVERIFY2(QFontInfo(item->font()).pixelSize() == 16, qPrintable(item->text()));
        }
    }

    // The list on screen, narrowed, as a window moved to a smaller screen draws it: each name is
    // drawn whole again, those that still fit at full size as they were, and as before once the
    // list is as wide as before. How much narrower is counted from the longest name drawn at full
    // size in the font of the run, so that a name must shrink whatever the font.
    void procedureNamesFitAgainWhenTheListNarrows_data()
    {
        QTest::addColumn<int>("shortOfTheLongest"); // pixels the room falls short of that name
        QTest::newRow("a little narrower") << 10;
        QTest::newRow("much narrower") << 170;
    }

    void procedureNamesFitAgainWhenTheListNarrows()
    {
        QFETCH(int, shortOfTheLongest);
        QWidget window;
        window.resize(750, 520);
        ProcedurePicker list(&window);
        QFont font = list.font();
        font.setPixelSize(16);
        list.setFont(font);
        list.setGeometry(0, 0, 710, 495);
        list.addRows(ProcedureCatalogue::entries(), 26);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        const int designedRoom = list.contentsRect().width() - margins;
        QList<int> asDesigned;
        QList<int> needed; // at the full size
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem *item = list.item(row);
            asDesigned.append(QFontInfo(item->font()).pixelSize());
            needed.append(QFontMetrics(font).horizontalAdvance(item->text()));
            QVERIFY2((asDesigned.last() < 16) == (needed.last() > designedRoom), qPrintable(item->text()));
        }
        // The longest name drawn at full size as designed, which the narrower list must shrink.
        int longest = 0;
        for (const int width : std::as_const(needed))
            longest = width <= designedRoom ? std::max(longest, width) : longest;
        const int frame = list.width() - list.contentsRect().width();
        list.resize(longest - shortOfTheLongest + margins + frame, 495);
        const int room = list.contentsRect().width() - margins;
        QCOMPARE(room, longest - shortOfTheLongest);
        int smaller = 0;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem *item = list.item(row);
            QVERIFY2(QFontMetrics(item->font()).horizontalAdvance(item->text()) <= room, qPrintable(item->text()));
            const bool shrunk = QFontInfo(item->font()).pixelSize() < 16;
            QVERIFY2(shrunk == (needed.at(row) > room), qPrintable(item->text()));
            smaller += shrunk && asDesigned.at(row) == 16 ? 1 : 0;
        }
        QVERIFY(smaller > 0);
        list.resize(710, 495);
        for (int row = 0; row < list.count(); ++row)
            QCOMPARE(QFontInfo(list.item(row)->font()).pixelSize(), asDesigned.at(row));
    }

    void narrowCalendarsShowWholeDays_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("as designed") << QSize(139, 153) << 10;
        QTest::newRow("a little narrower, same font") << QSize(131, 146) << 10;
        QTest::newRow("narrower, smaller font") << QSize(117, 130) << 8;
    }

    void narrowCalendarsShowWholeDays()
    {
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        ManualDayClock today(WindowDriver::openedOn());
        StartDatePicker picker(today, nullptr);
        QFont font = picker.font();
        font.setPixelSize(fontPixels);
        picker.setFont(font);
        picker.resize(size);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto *days = picker.findChild<QCalendarWidget *>()->findChild<QTableView *>();
        const int margins = 2 * (days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1);
        for (int row = 1; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                const QString day = cell.data().toString();
                QVERIFY2(days->fontMetrics().horizontalAdvance(day) <= days->visualRect(cell).width() - margins,
                         qPrintable(day));
            }
        }
    }
};

QTEST_MAIN(TestNarrowControls)
#include "tst_narrowcontrols.moc"
