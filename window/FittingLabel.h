#pragma once

#include <QLabel>

// A word-wrapping label whose text is drawn smaller when it would not fit the label's box
// at the label's own font size.
class FittingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FittingLabel(QWidget *parent);

    void setFittingText(const QString &text);

private:
    QFont m_fullSize;
};
