#include "DayClock.h"

#include <QTimer>

using namespace std::chrono_literals;

DayClock::DayClock(QObject *parent)
    : QObject(parent)
    , m_today(QDate::currentDate())
{
    auto *minute = new QTimer(this);
    minute->callOnTimeout(this, &DayClock::look);
    minute->start(1min);
}

QDate DayClock::currentDate() const
{
    return QDate::currentDate();
}

void DayClock::look()
{
    const QDate now = currentDate();
    if (now == m_today)
        return;
    m_today = now;
    emit DayTurned();
}
