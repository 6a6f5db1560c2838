#include "FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

FocusRing::FocusRing(QWidget *framed, QWidget *focusHolder)
    : QWidget(framed)
    , m_focusHolder(focusHolder ? focusHolder : framed)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(framed->rect());
    setVisible(m_focusHolder->hasFocus());
    framed->installEventFilter(this);
    if (m_focusHolder != framed)
        m_focusHolder->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == parent())
            setGeometry(parentWidget()->rect());
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == m_focusHolder) {
            setVisible(event->type() == QEvent::FocusIn);
            raise();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), thickness));
    const qreal inset = thickness / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void FocusRing::resizeEvent(QResizeEvent *event)
{
    // The ring is all there is of it: shown or hidden, it redraws its edge, not the whole control
    // under it (a calendar or the list, which would take longer to draw than a click's answer).
    const QRegion whole(rect());
    setMask(whole.subtracted(QRegion(rect().adjusted(thickness, thickness, -thickness, -thickness))));
    QWidget::resizeEvent(event);
}
