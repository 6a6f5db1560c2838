#include "FittingLabel.h"

#include "TextFit.h"

FittingLabel::FittingLabel(QWidget *parent)
    : QLabel(parent)
    , m_fullSize(font())
{
    setWordWrap(true);
}

void FittingLabel::setFittingText(const QString &text)
{
    setFont(TextFit::fitting(m_fullSize, text, contentsRect().size(), true));
    setText(text);
}
