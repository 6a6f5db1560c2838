#include "DayCountAdjuster.h"

#include "ArrowButton.h"

DayCountAdjuster::DayCountAdjuster(QWidget *parent)
    : QWidget(parent)
    , m_up(new ArrowButton(Qt::UpArrow, QStringLiteral("Increase day count"), this))
    , m_down(new ArrowButton(Qt::DownArrow, QStringLiteral("Decrease day count"), this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton *arrow : {m_up, m_down})
        arrow->setAutoRepeat(true);
    // An auto-repeating button emits pressed() again for every repeat.
    connect(m_up, &QToolButton::pressed, this, &DayCountAdjuster::UpPressed);
    connect(m_down, &QToolButton::pressed, this, &DayCountAdjuster::DownPressed);
}

void DayCountAdjuster::resizeEvent(QResizeEvent *)
{
    const int upperHalf = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHalf);
    m_down->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

void DayCountAdjuster::wheelEvent(QWheelEvent *event)
{
    m_wheel.pressArrows(this, event);
}
