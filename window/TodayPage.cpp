#include "TodayPage.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

TodayPage::TodayPage(QWidget *parent)
    : FittingButton(parent)
{
}

int TodayPage::lineWidth() const
{
    return std::max(1, qRound(fullSizePixels() / 10.0));
}

QRect TodayPage::page() const
{
    // A little higher than wide, as a tear-off calendar's page, in the middle of the button.
    const QRect inside = frameless();
    const int width = inside.width();
    const int height = std::min(inside.height(), width + width / 6);
    return {inside.left(), inside.top() + (inside.height() - height) / 2, width, height};
}

QRect TodayPage::textBox() const
{
    const QRect sheet = page();
    const int line = lineWidth();
    const int band = std::max(2 * line, sheet.height() / 4);
    return sheet.adjusted(line, band, -line, -line);
}

QFont TodayPage::shownFont(const QFont &fitted, const QString &text) const
{
    // The number is centred by its ink, and some fonts' digits reach past their advance
    // (Cantarell's as Debian 13 ships it): the ink must fit the page, not only the advance.
    QFont font = fitted;
    const QRect box = textBox();
    auto inkFits = [&] {
        const QRectF digits = QFontMetricsF(font).tightBoundingRect(text);
        return digits.width() <= box.width() && digits.height() <= box.height();
    };
    while (font.pixelSize() > 1 && !inkFits())
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void TodayPage::paintFace(QPainter &painter) const
{
    // The page's edge and its band in the text's colour; the number in the middle of what is
    // left, its digits' ink, not the line's, centred.
    const QColor ink = palette().color(QPalette::ButtonText);
    const QRect sheet = page();
    const QRect body = textBox();
    const int line = lineWidth();
    painter.fillRect(sheet.left(), sheet.top(), sheet.width(), body.top() - sheet.top(), ink);
    painter.fillRect(sheet.left(), body.top(), line, sheet.bottom() + 1 - body.top(), ink);
    painter.fillRect(body.right() + 1, body.top(), line, sheet.bottom() + 1 - body.top(), ink);
    painter.fillRect(body.left(), body.bottom() + 1, body.width(), line, ink);

    const QFontMetricsF metrics(font());
    const QRectF digits = metrics.tightBoundingRect(text());
    const QPointF origin(body.left() + (body.width() - digits.width()) / 2 - digits.left(),
                         body.top() + (body.height() - digits.height()) / 2 - digits.top());
    painter.setPen(ink);
    painter.drawText(origin, text());
}
