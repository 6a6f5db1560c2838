#pragma once

#include <QLabel>

// A label whose text is drawn smaller when it would not fit the label's box at the label's own
// font size, on one line or word-wrapped over several.
class FittingLabel : public QLabel
{
    Q_OBJECT

public:
    enum Lines { OneLine, Wrapped };

    FittingLabel(QWidget *parent, Lines lines);

    void setFittingText(const QString &text);
    // The font the text is drawn in where it fits, and the smallest it may shrink to; the text
    // is fitted again.
    void setFullSize(const QFont &font, int minimumPixels);

private:
    QFont m_fullSize;
    int m_minimumPixels;
};
