#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace TextFit {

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
        const QSize needed = QFontMetrics(candidate).boundingRect(QRect(QPoint(), box), flags, text).size();
        if (needed.width() <= box.width() && needed.height() <= box.height())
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
