#include "FittingButton.h"

#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>

FittingButton::FittingButton(QWidget *parent)
    : QToolButton(parent)
    , m_text(font(), FittedText::OneLine, 1)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void FittingButton::setFittingText(const QString &text)
{
    m_text.setText(text);
    showFitted();
}

void FittingButton::setFullSize(const QFont &font, int minimumPixels)
{
    m_text.setFullSize(font, minimumPixels);
    showFitted();
}

int FittingButton::fullSizePixels() const
{
    return QFontInfo(m_text.fullSize()).pixelSize();
}

QRect FittingButton::frameless() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

void FittingButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    showFitted();
}

void FittingButton::showEvent(QShowEvent *event)
{
    showFitted();
    QToolButton::showEvent(event);
}

void FittingButton::paintEvent(QPaintEvent *)
{
    // The style's panel alone; the text and the rest of the face are drawn on it.
    QStylePainter painter(this);
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    panel.text.clear();
    panel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);
    paintFace(painter);
}

void FittingButton::showFitted()
{
    // As a FittingLabel, fitted as it is shown.
    if (isVisible()) {
        m_text.setRoom(textBox().size());
        setFont(shownFont(m_text.font(), m_text.text()));
    }
    setText(m_text.text());
}
