#include "ScaledLayout.h"

#include "FittingControl.h"
#include "TextFit.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

double ScaledLayout::fontGrowth(const QFont &desktopFont)
{
    return std::max(1.0, double(QFontInfo(desktopFont).pixelSize()) / designedDesktopPixels);
}

void ScaledLayout::place(QWidget *control, const QRect &design, int fontPixels, bool bold)
{
    m_placed.append({control, nullptr, design, fontPixels, bold});
    apply(m_placed.constLast());
}

void ScaledLayout::placeFitting(FittingControl *control, const QRect &design, int fontPixels, bool bold)
{
    m_placed.append({control->widget(), control, design, fontPixels, bold});
    apply(m_placed.constLast());
}

void ScaledLayout::setFactor(double factor, double fontGrowth)
{
    m_factor = factor;
    m_fontGrowth = fontGrowth;
    for (const Placed &placed : std::as_const(m_placed))
        apply(placed);
}

int ScaledLayout::scaled(int designed) const
{
    return int(std::lround(designed * m_factor));
}

void ScaledLayout::apply(const Placed &placed) const
{
    QWidget *control = placed.control;
    if (!control)
        return;
    // Edges, not sizes, are scaled, so that controls which meet as designed still meet.
    const QRect &design = placed.design;
    control->setGeometry(QRect(QPoint(scaled(design.left()), scaled(design.top())),
                               QPoint(scaled(design.right() + 1) - 1, scaled(design.bottom() + 1) - 1)));
    const QFont desktop = QApplication::font(control);
    QFont font = desktop;
    if (placed.fontPixels > 0) {
        font.setPixelSize(scaled(placed.fontPixels));
        font.setBold(placed.bold);
    } else if (m_factor != m_fontGrowth) {
        const double share = m_factor / m_fontGrowth;
        font.setPixelSize(std::max(1, int(std::lround(QFontInfo(desktop).pixelSize() * share))));
    }
    if (placed.fitting)
        placed.fitting->setFullSize(font, std::max(1, scaled(TextFit::smallestPixels)));
    else
        control->setFont(font);
}
