#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace TextFit {

QFont fitting(const QFont &font, const QString &text, QSize box, bool wrap, int minimumPixels)
{
    QFont candidate = font;
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    for (int pixels = QFontInfo(font).pixelSize(); pixels > minimumPixels; --pixels) {
        candidate.setPixelSize(pixels);
        const QSize needed = QFontMetrics(candidate).boundingRect(QRect(QPoint(), box), flags, text).size();
        if (needed.width() <= box.width() && needed.height() <= box.height())
            return candidate;
    }
    candidate.setPixelSize(minimumPixels);
    return candidate;
}

} // namespace TextFit
