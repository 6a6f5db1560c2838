#include "ManualDeadline.h"

void ManualDeadline::start(std::chrono::milliseconds timeout)
{
    m_left = timeout;
    m_running = true;
}

void ManualDeadline::stop()
{
    m_running = false;
}

void ManualDeadline::advance(std::chrono::milliseconds by)
{
    if (!m_running)
        return;
    m_left -= by;
    if (m_left <= std::chrono::milliseconds(0)) {
        m_running = false;
        emit Passed();
    }
}
