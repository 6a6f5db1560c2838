#include "ExchangeDeadline.h"

ExchangeDeadline::ExchangeDeadline(QObject *parent)
    : QObject(parent)
    , m_timer(this)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ExchangeDeadline::Passed);
}

void ExchangeDeadline::start(std::chrono::milliseconds timeout)
{
    m_timer.start(timeout);
}

void ExchangeDeadline::stop()
{
    m_timer.stop();
}

ExchangeDeadline *ExchangeDeadline::another(QObject *parent) const
{
    return new ExchangeDeadline(parent);
}
