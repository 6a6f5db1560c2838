#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

namespace {

const QString shortText = QStringLiteral("Er ...");
const QString longName =
    QStringLiteral("Made affirmative approval period (laid before both Houses, clock stops if either House rises)");

QFont ofPixels(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont &font, const QString &text, QSize box, bool wrap)
{
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QSize needed = QFontMetrics(font).boundingRect(QRect(QPoint(), box), flags, text).size();
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

// The font a text is drawn in so that it shows whole in its box: the largest size that fits, from
// the designed size down to a floor.
class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void fitting_data()
    {
        QTest::addColumn<int>("designed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("minimum");
        QTest::newRow("short text keeps its size") << 40 << shortText << QSize(400, 80) << false << 9;
        QTest::newRow("empty text keeps its size") << 40 << QString() << QSize(10, 60) << false << 9;
        QTest::newRow("too wide on one line shrinks") << 24 << longName << QSize(800, 40) << false << 9;
        QTest::newRow("much too wide shrinks far") << 60 << longName << QSize(1500, 80) << false << 6;
        QTest::newRow("too wide even at the floor") << 24 << longName << QSize(300, 40) << false << 9;
        QTest::newRow("too high shrinks") << 40 << shortText << QSize(400, 20) << false << 9;
        QTest::newRow("wrapped takes several lines") << 24 << longName << QSize(300, 200) << true << 9;
        QTest::newRow("wrapped and too high shrinks") << 24 << longName << QSize(300, 60) << true << 9;
        QTest::newRow("no room: the floor") << 24 << longName << QSize(40, 8) << false << 9;
        QTest::newRow("no room, wrapped: the floor") << 24 << longName << QSize(40, 8) << true << 11;
    }

    void fitting()
    {
        QFETCH(int, designed);
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(bool, wrap);
        QFETCH(int, minimum);
        const QFont font = TextFit::fitting(ofPixels(designed), text, box, wrap, minimum);
        const int pixels = QFontInfo(font).pixelSize();
        QVERIFY2(pixels <= designed && pixels >= minimum, qPrintable(QString::number(pixels)));
        if (fits(ofPixels(minimum), text, box, wrap)) {
            QVERIFY2(fits(font, text, box, wrap), qPrintable(QString::number(pixels)));
            // The largest that fits: one pixel more would not, unless it is already the designed size.
            if (pixels < designed)
                QVERIFY2(!fits(ofPixels(pixels + 1), text, box, wrap), qPrintable(QString::number(pixels)));
        } else {
            QCOMPARE(pixels, minimum);
        }
    }

    // Wrapping lets a long name stay larger than it could on one line.
    void wrappingKeepsALongNameLarger()
    {
        const QSize box(300, 200);
        const int oneLine = QFontInfo(TextFit::fitting(ofPixels(24), longName, box, false)).pixelSize();
        const int wrapped = QFontInfo(TextFit::fitting(ofPixels(24), longName, box, true)).pixelSize();
        QVERIFY2(wrapped > oneLine, qPrintable(QStringLiteral("%1 %2").arg(wrapped).arg(oneLine)));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
