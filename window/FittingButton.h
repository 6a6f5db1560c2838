#pragma once

#include <QToolButton>

// A flat button whose text is drawn smaller when it would not fit the button at its own font
// size, as a FittingLabel's is.
class FittingButton : public QToolButton
{
    Q_OBJECT

public:
    // What the button shows besides its text, so that it reads as what it does.
    enum class Look {
        Plain,
        // A small downward mark after the text: the button opens a menu.
        Menu,
        // The text on a small framed calendar page, a band across its top: the button goes to
        // that day.
        Page,
    };

    explicit FittingButton(QWidget *parent, Look look = Look::Plain);

    void setFittingText(const QString &text);
    // The font the text is drawn in where it fits, and the smallest it may shrink to; the text
    // is fitted again.
    void setFullSize(const QFont &font, int minimumPixels);
    // The box the text has to itself: inside the button's frame, less the menu's mark beside it
    // or the page's frame around it.
    QRect textBox() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The look's lines, as thick and as large as the text at its full size makes them.
    int lineWidth() const;
    int markWidth() const;
    int markGap() const;
    QRect frameless() const;
    QRect page() const;
    void paintMenu(QPainter &painter) const;
    void paintPage(QPainter &painter) const;

    const Look m_look;
    QFont m_fullSize;
    int m_minimumPixels = 1;
};
