#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace TextFit {

namespace {

// A line drawn centred in the box keeps its letters inside it even where the font's line, with
// the room it keeps for accents and descenders, is higher than the box: fonts differ widely in
// that room (Noto Sans keeps a third more than DejaVu Sans), not in the letters.
bool inkFits(const QFontMetrics &metrics, const QString &text, QSize box)
{
    const QRect ink = metrics.tightBoundingRect(text);
    const int baseline = (box.height() - metrics.height()) / 2 + metrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < box.height();
}

bool fits(const QFont &font, const QString &text, QSize box, bool wrap)
{
    const QFontMetrics metrics(font);
    const QSize needed =
        metrics.boundingRect(QRect(QPoint(), box), wrap ? Qt::TextWordWrap : Qt::TextSingleLine, text).size();
    return needed.width() <= box.width() && (needed.height() <= box.height() || (!wrap && inkFits(metrics, text, box)));
}

} // namespace

QFont fitting(const QFont &font, const QString &text, QSize box, bool wrap, int minimumPixels)
{
    QFont candidate = font;
    const int fullPixels = QFontInfo(font).pixelSize();
    // Most texts fit at their full size: tried first, before the line's width is measured, each
    // is laid out once.
    candidate.setPixelSize(fullPixels);
    if (fullPixels > minimumPixels && fits(candidate, text, box, wrap))
        return candidate;
    int start = fullPixels - 1;
    if (!wrap) {
        // A line's width grows about in step with the font size: start near the answer, since
        // every size tried loads a font of its own.
        const int width = QFontMetrics(font).horizontalAdvance(text);
        if (width > box.width())
            start = std::min(start, std::max(minimumPixels, fullPixels * box.width() / width + 1));
    }
    for (int pixels = start; pixels > minimumPixels; --pixels) {
        candidate.setPixelSize(pixels);
        if (fits(candidate, text, box, wrap))
            return candidate;
    }
    candidate.setPixelSize(minimumPixels);
    return candidate;
}

int lineWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(QRect(), Qt::TextSingleLine, text).width();
}

} // namespace TextFit
