#include "MenuButton.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>

#include <algorithm>

MenuButton::MenuButton(std::function<QMenu *()> makeMenu, QWidget *parent)
    : FittingButton(parent)
    , m_makeMenu(std::move(makeMenu))
{
    connect(this, &QToolButton::clicked, this, &MenuButton::open);
}

void MenuButton::open()
{
    if (!m_menu)
        m_menu = m_makeMenu();
    m_menu->popup(mapToGlobal(rect().bottomLeft()));
}

int MenuButton::markWidth() const
{
    // Odd, so that its point falls on a pixel's middle.
    return std::max(3, fullSizePixels() / 2) | 1;
}

int MenuButton::markGap() const
{
    return std::max(1, qRound(fullSizePixels() / 8.0));
}

QRect MenuButton::textBox() const
{
    return frameless().adjusted(0, 0, -(markGap() + markWidth()), 0);
}

void MenuButton::paintFace(QPainter &painter) const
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
