#include "ExchangeProbe.h"

#include <QTest>

ExchangeProbe::ExchangeProbe(ExchangeDeadline *clock)
    : m_clock(clock)
{
    m_clock->setParent(this);
    connect(m_clock, &ExchangeDeadline::Passed, this, &ExchangeDeadline::Passed);
}

void ExchangeProbe::start(std::chrono::milliseconds timeout)
{
    ++m_started;
    m_running = true;
    m_clock->start(timeout);
}

void ExchangeProbe::stop()
{
    m_running = false;
    m_clock->stop();
}

ExchangeDeadline *ExchangeProbe::another(QObject *parent) const
{
    return m_clock->another(parent);
}

bool ExchangeProbe::waitUntilEnded(std::chrono::milliseconds limit) const
{
    return QTest::qWaitFor([this] { return !m_running; }, int(limit.count()));
}
