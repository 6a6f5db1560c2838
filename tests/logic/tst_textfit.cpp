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

// Whole in the box: wrapped lines within its height; one line within its width, its letters
// within its height where the line is drawn centred (the room a font keeps above and below its
// letters may stand out of the box).
bool fits(const QFont &font, const QString &text, QSize box, bool wrap)
{
    const QFontMetrics metrics(font);
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QSize needed = metrics.boundingRect(QRect(QPoint(), box), flags, text).size();
    if (needed.width() > box.width())
        return false;
    if (wrap || needed.height() <= box.height())
        return needed.height() <= box.height();
    const int baseline = (box.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text).translated(0, baseline);
    return ink.top() >= 0 && ink.bottom() < box.height();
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
        QTest::newRow("a line higher than its box, its letters within")
            << 32 << QStringLiteral("2026-12-17") << QSize(400, 33) << false << 9;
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

    // A box as wide as lineWidth says keeps the text at its designed size: the room laid out
    // for a text and the fitting that shrinks it measure alike.
    void aTextKeepsItsSizeInTheWidthItNeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        for (const char *text : {"December", "September", "0000", "Wj", "Er ..."}) {
            QTest::addRow("%s", text) << QString::fromLatin1(text) << false;
            QTest::addRow("%s, bold", text) << QString::fromLatin1(text) << true;
        }
    }

    void aTextKeepsItsSizeInTheWidthItNeeds()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        for (const int designed : {9, 10, 13, 16}) {
            QFont font = ofPixels(designed);
            font.setBold(bold);
            const QSize box(TextFit::lineWidth(font, text), 4 * designed);
            const QFont fitted = TextFit::fitting(font, text, box, false, 1);
            QVERIFY2(QFontInfo(fitted).pixelSize() == designed,
                     qPrintable(QStringLiteral("%1 px in %2 px").arg(QFontInfo(fitted).pixelSize()).arg(box.width())));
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
