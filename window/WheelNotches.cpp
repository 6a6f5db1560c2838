#include "WheelNotches.h"

#include <QWheelEvent>

int WheelNotches::take(const QWheelEvent &event)
{
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    m_remainder += event.angleDelta().y();
    const int notches = m_remainder / notch;
    m_remainder -= notches * notch;
    return notches;
}
