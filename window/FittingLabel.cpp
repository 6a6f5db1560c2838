#include "FittingLabel.h"

#include "TextFit.h"

FittingLabel::FittingLabel(QWidget *parent, Lines lines)
    : QLabel(parent)
    , m_fullSize(font())
{
    setWordWrap(lines == Wrapped);
}

void FittingLabel::setFittingText(const QString &text)
{
    setFont(TextFit::fitting(m_fullSize, text, contentsRect().size(), wordWrap()));
    setText(text);
}
