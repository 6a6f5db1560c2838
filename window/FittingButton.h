#pragma once

#include <QToolButton>

// A flat button whose text is drawn smaller when it would not fit the button at its own font
// size, as a FittingLabel's is.
class FittingButton : public QToolButton
{
    Q_OBJECT

public:
    explicit FittingButton(QWidget *parent);

    void setFittingText(const QString &text);
    // The font the text is drawn in where it fits, and the smallest it may shrink to; the text
    // is fitted again.
    void setFullSize(const QFont &font, int minimumPixels);
    // The box inside the button's frame, where its text is drawn.
    QRect textBox() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont m_fullSize;
    int m_minimumPixels = 1;
};
