#include "FittingButton.h"

#include "TextFit.h"

#include <QStyle>

FittingButton::FittingButton(QWidget *parent)
    : QToolButton(parent)
    , m_fullSize(font())
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void FittingButton::setFittingText(const QString &text)
{
    setFont(TextFit::fitting(m_fullSize, text, textBox().size(), false, m_minimumPixels));
    setText(text);
}

void FittingButton::setFullSize(const QFont &font, int minimumPixels)
{
    m_fullSize = font;
    m_minimumPixels = minimumPixels;
    setFittingText(text());
}

QRect FittingButton::textBox() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

void FittingButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    setFittingText(text());
}
