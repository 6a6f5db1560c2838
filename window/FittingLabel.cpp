#include "FittingLabel.h"

#include "TextFit.h"

FittingLabel::FittingLabel(QWidget *parent, Lines lines)
    : QLabel(parent)
    , m_fullSize(font())
    , m_minimumPixels(TextFit::smallestPixels)
{
    setWordWrap(lines == Wrapped);
}

void FittingLabel::setFittingText(const QString &text)
{
    setFont(TextFit::fitting(m_fullSize, text, contentsRect().size(), wordWrap(), m_minimumPixels));
    setText(text);
}

void FittingLabel::setFullSize(const QFont &font, int minimumPixels)
{
    m_fullSize = font;
    m_minimumPixels = minimumPixels;
    setFittingText(text());
}
