#pragma once

class QFont;
class QWidget;

// A control that draws its text smaller where it would not fit the control at its full size.
// A layout hands it the full-size font and the smallest its text may shrink to, instead of
// setting its font: the control keeps its text fitted to its room from then on.
class FittingControl
{
public:
    virtual QWidget *widget() = 0;
    // The text is fitted again.
    virtual void setFullSize(const QFont &font, int minimumPixels) = 0;

protected:
    ~FittingControl() = default;
};
