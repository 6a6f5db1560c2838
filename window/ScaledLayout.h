#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class FittingControl;

// Places controls at their designed geometry and font sizes times one factor, so the whole
// layout can be drawn larger (for a larger desktop font) or smaller (for a screen without room
// for it) and keep its shape. At factor 1 everything is exactly as designed.
class ScaledLayout
{
public:
    // The desktop font the layout was designed around: Qt's 9 pt at 96 dpi.
    static constexpr int designedDesktopPixels = 12;

    // How much larger than designed the desktop's font is; never below 1.
    static double fontGrowth(const QFont &desktopFont);

    // fontPixels 0 keeps the desktop's font, which then grows and shrinks with the layout in
    // proportion to its designed size. The desktop font is read each time the layout is drawn,
    // so that a change of it reaches every control.
    void place(QWidget *control, const QRect &design, int fontPixels = 0, bool bold = false);
    // As place, for a control that fits its text: the font is its text's full size, which shrinks
    // no further than the smallest designed text at the layout's factor.
    void placeFitting(FittingControl *control, const QRect &design, int fontPixels = 0, bool bold = false);

    double factor() const { return m_factor; }
    void setFactor(double factor, double fontGrowth);
    int scaled(int designed) const;

private:
    struct Placed
    {
        QPointer<QWidget> control;
        FittingControl *fitting; // the control, where it fits its text
        QRect design;
        int fontPixels;
        bool bold;
    };

    void apply(const Placed &placed) const;

    QList<Placed> m_placed;
    double m_factor = 1;
    double m_fontGrowth = 1;
};
