#pragma once

#include "FittedText.h"
#include "FittingControl.h"

#include <QLabel>

// A label whose text is drawn smaller when it would not fit the label's box at the label's own
// font size, on one line or word-wrapped over several; fitted again whenever its box changes.
class FittingLabel : public QLabel, public FittingControl
{
    Q_OBJECT

public:
    FittingLabel(QWidget *parent, FittedText::Lines lines);

    void setFittingText(const QString &text);
    QWidget *widget() override { return this; }
    void setFullSize(const QFont &font, int minimumPixels) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showFitted();

    FittedText m_text;
};
