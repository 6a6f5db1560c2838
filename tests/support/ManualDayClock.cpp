#include "ManualDayClock.h"

ManualDayClock::ManualDayClock(QDate today)
    : m_date(today)
{
    look();
}

void ManualDayClock::turnTo(QDate day)
{
    m_date = day;
    look();
}
