#include "DayCountAdjuster.h"

#include <QToolButton>

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DayCountAdjuster::DayCountAdjuster(QWidget *parent)
    : QWidget(parent)
    , m_up(arrowButton(Qt::UpArrow, this))
    , m_down(arrowButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    m_up->setAccessibleName(QStringLiteral("Increase day count"));
    m_down->setAccessibleName(QStringLiteral("Decrease day count"));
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
