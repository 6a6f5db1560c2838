#include "FittingLabel.h"

FittingLabel::FittingLabel(QWidget *parent, FittedText::Lines lines)
    : QLabel(parent)
    , m_text(font(), lines)
{
    setWordWrap(lines == FittedText::Wrapped);
    // The service's texts and quoted pastes are shown as the characters they are: a text that
    // looks like markup is not drawn as rich text.
    setTextFormat(Qt::PlainText);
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

void FittingLabel::showEvent(QShowEvent *event)
{
    showFitted();
    QLabel::showEvent(event);
}

void FittingLabel::showFitted()
{
    // Fitted as it is shown, not before: a window's labels are given their texts, fonts and
    // boxes several times over as it is made, and the first frame needs only the last of them.
    if (isVisible()) {
        m_text.setRoom(contentsRect().size());
        setFont(m_text.font());
    }
    setText(m_text.text());
}
