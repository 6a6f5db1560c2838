#include "ManualDeadline.h"

#include <algorithm>
#include <utility>

ManualDeadline::ManualDeadline()
    : ManualDeadline(std::make_shared<Clock>(), nullptr)
{
}

ManualDeadline::ManualDeadline(const std::shared_ptr<Clock> &clock, QObject *parent)
    : ExchangeDeadline(parent)
    , m_clock(clock)
{
    m_clock->deadlines.append(this);
}

void ManualDeadline::start(std::chrono::milliseconds timeout)
{
    m_due = m_clock->now + timeout;
    m_running = true;
}

void ManualDeadline::stop()
{
    m_running = false;
}

ExchangeDeadline *ManualDeadline::another(QObject *parent) const
{
    return new ManualDeadline(m_clock, parent);
}

void ManualDeadline::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = m_clock->now + by;
    for (;;) {
        m_clock->deadlines.removeAll(nullptr);
        ManualDeadline *next = nullptr;
        for (ManualDeadline *deadline : std::as_const(m_clock->deadlines)) {
            if (deadline->m_running && deadline->m_due <= until && (!next || deadline->m_due < next->m_due))
                next = deadline;
        }
        if (!next)
            break;
        m_clock->now = std::max(m_clock->now, next->m_due);
        next->m_running = false;
        emit next->Passed();
    }
    m_clock->now = until;
}
