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
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
