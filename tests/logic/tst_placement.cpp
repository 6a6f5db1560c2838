#include "Placement.h"

#include <QTest>

// Screens of several sizes at scale factors 1, 1.5 and 2, in device-independent pixels, with the
// window at its 750 x 719 (content and menu bar).
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centred_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QSize window(750, 719);
        QTest::newRow("1280x1024 at 1") << window << QRect(0, 0, 1280, 1024) << QPoint(265, 152);
        QTest::newRow("1280x1024 at 1.5, too high") << window << QRect(0, 0, 853, 682) << QPoint(51, 0);
        QTest::newRow("1920x1080 at 1.5, too high") << window << QRect(0, 0, 1280, 720) << QPoint(265, 0);
        QTest::newRow("1280x1024 at 2, too wide and high") << window << QRect(0, 0, 640, 512) << QPoint(0, 0);
        QTest::newRow("panel at the top") << window << QRect(0, 30, 1280, 994) << QPoint(265, 167);
        QTest::newRow("second screen, panel at the left") << window << QRect(1340, 0, 1220, 1024) << QPoint(1575, 152);
        QTest::newRow("larger, offset area") << window << QRect(100, 40, 600, 500) << QPoint(100, 40);
        QTest::newRow("exactly fits") << window << QRect(0, 0, 750, 719) << QPoint(0, 0);
    }

    void centred()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(Placement::centred(window, available), topLeft);
    }

    // A window that has grown or moved to another screen stays where it was as far as it can.
    void keptOn_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("already on it") << QRect(100, 50, 750, 719) << QRect(0, 0, 1280, 1024) << QPoint(100, 50);
        QTest::newRow("past the right and bottom edges")
            << QRect(900, 600, 750, 719) << QRect(0, 0, 1280, 1024) << QPoint(530, 305);
        QTest::newRow("above and left of a second screen")
            << QRect(1200, -40, 600, 500) << QRect(1280, 0, 1024, 768) << QPoint(1280, 0);
        QTest::newRow("under a top panel") << QRect(10, 0, 600, 500) << QRect(0, 32, 1366, 736) << QPoint(10, 32);
        QTest::newRow("larger than the area") << QRect(300, 300, 900, 900) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    }

    void keptOn()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(Placement::keptOn(window, available), topLeft);
    }

    // The content grows with a larger desktop font only as far as the room allows, and shrinks
    // where even its designed size does not fit.
    void scaleToFit_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("preferred");
        QTest::addColumn<double>("factor");
        QTest::newRow("room to spare, designed size") << QSize(1280, 1000) << 1.0 << 1.0;
        QTest::newRow("room to spare, larger font") << QSize(1280, 1000) << 1.25 << 1.25;
        QTest::newRow("larger font, limited by the height") << QSize(1280, 800) << 1.5 << 800.0 / 700;
        QTest::newRow("larger font, limited by the width") << QSize(900, 1400) << 1.5 << 900.0 / 750;
        QTest::newRow("too small for the design") << QSize(600, 700) << 1.0 << 0.8;
        QTest::newRow("exactly the design") << QSize(750, 700) << 1.0 << 1.0;
        QTest::newRow("no room at all") << QSize(-20, 0) << 1.0 << 0.0;
    }

    void scaleToFit()
    {
        QFETCH(QSize, room);
        QFETCH(double, preferred);
        QFETCH(double, factor);
        QCOMPARE(Placement::scaleToFit(QSize(750, 700), room, preferred), factor);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
