#include "FittingLabel.h"

FittingLabel::FittingLabel(QWidget *parent, FittedText::Lines lines)
    : QLabel(parent)
    , m_text(font(), lines)
{
    setWordWrap(lines == FittedText::Wrapped);
}

void FittingLabel::setFittingText(const QString &text)
{
    m_text.setText(text);
    showFitted();
}

void FittingLabel::setFullSize(const QFont &font, int minimumPixels)
{
    m_text.setFullSize(font, minimumPixels);
    showFitted();
}

void FittingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitted();
}

void FittingLabel::showFitted()
{
    // The box as it is now: a hidden label's size changes at once, its resize event only as it is shown.
    m_text.setRoom(contentsRect().size());
    setFont(m_text.font());
    setText(m_text.text());
}
