#include "Contrast.h"

#include <QTest>

namespace {

QPalette palette(const QColor &window, const QColor &text)
{
    QPalette result;
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, text);
    return result;
}

} // namespace

// The colours text is drawn in: how contrast is measured, and how a colour is moved until it reads.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
        QTest::newRow("#767676 on white, just AA") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        QTest::newRow("dark grey, below the linear knee") << QColor(0x0A, 0x0A, 0x0A) << QColor(Qt::black) << 1.06;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
        QTest::newRow("pure green on black") << QColor(Qt::green) << QColor(Qt::black) << 15.3;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }

    void ratio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(Contrast::ratio(a, b) - ratio) < 0.01, qPrintable(QString::number(Contrast::ratio(a, b))));
    }

    void mixed_data()
    {
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");
        QTest::addColumn<double>("share");
        QTest::addColumn<QColor>("result");
        QTest::newRow("none of the way") << QColor(0x20, 0x40, 0x80) << QColor(Qt::white) << 0.0
                                         << QColor(0x20, 0x40, 0x80);
        QTest::newRow("all of the way") << QColor(0x20, 0x40, 0x80) << QColor(Qt::white) << 1.0 << QColor(Qt::white);
        QTest::newRow("a quarter, each channel")
            << QColor(0x00, 0x80, 0xFF) << QColor(0xFF, 0x80, 0x00) << 0.25 << QColor(0x40, 0x80, 0xBF);
        QTest::newRow("half towards black")
            << QColor(0xC8, 0x64, 0x32) << QColor(Qt::black) << 0.5 << QColor(0x64, 0x32, 0x19);
    }

    void mixed()
    {
        QFETCH(QColor, from);
        QFETCH(QColor, to);
        QFETCH(double, share);
        QFETCH(QColor, result);
        const QColor mixed = Contrast::mixed(from, to, share);
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            QVERIFY2(qAbs((mixed.*channel)() - (result.*channel)()) <= 1, qPrintable(mixed.name()));
    }

    // A colour that already reads stays; one that does not moves towards black on light
    // backgrounds and white on dark ones, only as far as it must, and never past the extreme.
    void atLeast_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<QColor>>("backgrounds");
        QTest::addColumn<QColor>("towards");
        QTest::addColumn<bool>("reachable");
        const QList<QColor> white = {Qt::white};
        const QList<QColor> black = {Qt::black};
        QTest::newRow("black on white stays") << 4.5 << QColor(Qt::black) << white << QColor() << true;
        QTest::newRow("just enough stays") << 4.5 << QColor(0x76, 0x76, 0x76) << white << QColor() << true;
        QTest::newRow("light grey on white darkens")
            << 4.5 << QColor(0xC0, 0xC0, 0xC0) << white << QColor(Qt::black) << true;
        QTest::newRow("red on white darkens") << 4.5 << QColor(Qt::red) << white << QColor(Qt::black) << true;
        QTest::newRow("dark grey on black lightens")
            << 4.5 << QColor(0x40, 0x40, 0x40) << black << QColor(Qt::white) << true;
        QTest::newRow("red on a dark base lightens")
            << 4.5 << QColor(Qt::red) << QList<QColor>{QColor(0x20, 0x20, 0x20)} << QColor(Qt::white) << true;
        QTest::newRow("against two light backgrounds, the darker decides")
            << 4.5 << QColor(0x90, 0x90, 0x90) << QList<QColor>{Qt::white, QColor(0xD0, 0xD0, 0xD0)}
            << QColor(Qt::black) << true;
        QTest::newRow("dimmed: a grey that AA would darken stays")
            << 3.0 << QColor(0x90, 0x90, 0x90) << white << QColor() << true;
        QTest::newRow("out of reach ends at the extreme")
            << 21.0 << QColor(0x80, 0x80, 0x80) << QList<QColor>{QColor(0xE0, 0xE0, 0xE0)} << QColor(Qt::black)
            << false;
    }

    void atLeast()
    {
        QFETCH(double, minimum);
        QFETCH(QColor, colour);
        QFETCH(QList<QColor>, backgrounds);
        QFETCH(QColor, towards);
        QFETCH(bool, reachable);
        const QColor result = Contrast::atLeast(minimum, colour, backgrounds);
        if (!towards.isValid()) {
            QCOMPARE(result, colour);
            return;
        }
        if (!reachable) {
            QCOMPARE(result, towards);
            return;
        }
        for (const QColor &background : backgrounds)
            QVERIFY2(Contrast::ratio(result, background) >= minimum, qPrintable(result.name()));
        // Moved the right way, and not all the way: the hue is kept where it can be.
        QVERIFY2(Contrast::ratio(result, towards) < Contrast::ratio(colour, towards), qPrintable(result.name()));
        QVERIFY2(result != towards, qPrintable(result.name()));
    }

    void onWindow_data()
    {
        QTest::addColumn<QColor>("fixed");
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("drawn");
        const QPalette light = palette(QColor(0xEF, 0xEF, 0xEF), Qt::black);
        const QPalette dark = palette(QColor(0x2A, 0x2A, 0x2A), QColor(0xEE, 0xEE, 0xEE));
        QTest::newRow("light window keeps black") << QColor(Qt::black) << light << QColor(Qt::black);
        QTest::newRow("light window keeps a grey that reads poorly")
            << QColor(0xA9, 0xA9, 0xA9) << light << QColor(0xA9, 0xA9, 0xA9);
        QTest::newRow("dark window: black gives way") << QColor(Qt::black) << dark << QColor(0xEE, 0xEE, 0xEE);
        QTest::newRow("dark window: grey that reads there stays")
            << QColor(0xA9, 0xA9, 0xA9) << dark << QColor(0xA9, 0xA9, 0xA9);
        QTest::newRow("dark window, dark text: nothing to give way to")
            << QColor(Qt::black) << palette(QColor(0x20, 0x20, 0x20), QColor(0x10, 0x10, 0x10)) << QColor(Qt::black);
    }

    void onWindow()
    {
        QFETCH(QColor, fixed);
        QFETCH(QPalette, palette);
        QFETCH(QColor, drawn);
        QCOMPARE(Contrast::onWindow(fixed, palette), drawn);
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
