#include "FittingButton.h"

#include "TextFit.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

FittingButton::FittingButton(QWidget *parent, Look look)
    : QToolButton(parent)
    , m_look(look)
    , m_fullSize(font())
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void FittingButton::setFittingText(const QString &text)
{
    setFont(TextFit::fitting(m_fullSize, text, textBox().size(), false, m_minimumPixels));
    setText(text);
}

void FittingButton::setFullSize(const QFont &font, int minimumPixels)
{
    m_fullSize = font;
    m_minimumPixels = minimumPixels;
    setFittingText(text());
}

int FittingButton::lineWidth() const
{
    return std::max(1, qRound(QFontInfo(m_fullSize).pixelSize() / 10.0));
}

int FittingButton::markWidth() const
{
    // Odd, so that its point falls on a pixel's middle.
    return std::max(3, QFontInfo(m_fullSize).pixelSize() / 2) | 1;
}

int FittingButton::markGap() const
{
    return std::max(1, qRound(QFontInfo(m_fullSize).pixelSize() / 8.0));
}

QRect FittingButton::frameless() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

QRect FittingButton::page() const
{
    // A little higher than wide, as a tear-off calendar's page, in the middle of the button.
    const QRect inside = frameless();
    const int width = inside.width();
    const int height = std::min(inside.height(), width + width / 6);
    return {inside.left(), inside.top() + (inside.height() - height) / 2, width, height};
}

QRect FittingButton::textBox() const
{
    switch (m_look) {
    case Look::Plain:
        break;
    case Look::Menu:
        return frameless().adjusted(0, 0, -(markGap() + markWidth()), 0);
    case Look::Page: {
        const QRect sheet = page();
        const int line = lineWidth();
        const int band = std::max(2 * line, sheet.height() / 4);
        return sheet.adjusted(line, band, -line, -line);
    }
    }
    return frameless();
}

void FittingButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    setFittingText(text());
}

void FittingButton::paintEvent(QPaintEvent *event)
{
    if (m_look == Look::Plain) {
        QToolButton::paintEvent(event);
        return;
    }
    // The style's panel alone, raised under the pointer and sunk while pressed; the text and the
    // look are drawn on it here.
    QStylePainter painter(this);
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    panel.text.clear();
    panel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);
    if (m_look == Look::Menu)
        paintMenu(painter);
    else
        paintPage(painter);
}

void FittingButton::paintMenu(QPainter &painter) const
{
    // The text and its mark together in the middle, the mark a pixel or two after the text: it
    // reads as the text's own, not as the next button's.
    const int textWidth = std::min(fontMetrics().horizontalAdvance(text()), textBox().width());
    const int mark = markWidth();
    const int whole = textWidth + markGap() + mark;
    const QRect inside = frameless();
    const int left = inside.left() + std::max(0, (inside.width() - whole) / 2);
    const QRect textRect(left, inside.top(), textWidth, inside.height());
    style()->drawItemText(&painter, textRect, Qt::AlignCenter, palette(), isEnabled(), text(), QPalette::ButtonText);

    // A triangle pointing down, its middle where the middle of a lower-case letter is; built of
    // whole pixel rows, each two narrower than the one above, so that it stays sharp where it is
    // only three pixels wide.
    const QFontMetricsF metrics(font());
    const qreal baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
    const int rows = (mark + 1) / 2;
    const int top = qRound(baseline - metrics.xHeight() / 2 - rows / 2.0);
    const int x = left + textWidth + markGap();
    for (int row = 0; row < rows; ++row)
        painter.fillRect(x + row, top + row, mark - 2 * row, 1, palette().color(QPalette::ButtonText));
}

void FittingButton::paintPage(QPainter &painter) const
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
