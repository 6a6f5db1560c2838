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

} // namespace

QFont fitting(const QFont &font, const QString &text, QSize box, bool wrap, int minimumPixels)
{
    QFont candidate = font;
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    int start = QFontInfo(font).pixelSize();
    if (!wrap) {
        // A line's width grows about in step with the font size: start near the answer, since
        // every size tried loads a font of its own.
        const int width = QFontMetrics(font).horizontalAdvance(text);
        if (width > box.width())
            start = std::max(minimumPixels, start * box.width() / width + 1);
    }
    for (int pixels = start; pixels > minimumPixels; --pixels) {
        candidate.setPixelSize(pixels);
        const QFontMetrics metrics(candidate);
        const QSize needed = metrics.boundingRect(QRect(QPoint(), box), flags, text).size();
        if (needed.width() <= box.width()
            && (needed.height() <= box.height() || (!wrap && inkFits(metrics, text, box))))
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
