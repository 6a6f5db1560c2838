#pragma once

#include "FittedText.h"

#include <QToolButton>

// A flat button that never takes the focus, whose text is drawn smaller when it would not fit
// its box at its own font size, as a FittingLabel's is. Each kind draws, on the style's panel,
// its text and what else shows what the button does.
class FittingButton : public QToolButton
{
    Q_OBJECT

public:
    explicit FittingButton(QWidget *parent);

    void setFittingText(const QString &text);
    // The font the text is drawn in where it fits, and the smallest it may shrink to; the text
    // is fitted again.
    void setFullSize(const QFont &font, int minimumPixels);
    // The box the text has to itself, inside the button's frame.
    virtual QRect textBox() const = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Drawn over the style's panel, which is raised under the pointer and sunk while pressed.
    virtual void paintFace(QPainter &painter) const = 0;

    // The font the button is drawn in, given the one its text fits its box in: that one itself,
    // unless a kind measures its text otherwise.
    virtual QFont shownFont(const QFont &fitted, const QString &) const { return fitted; }
    // The full size's pixels: what the marks beside the text are as large as.
    int fullSizePixels() const;
    QRect frameless() const;

private:
    void showFitted();

    FittedText m_text;
};
