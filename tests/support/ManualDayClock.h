#pragma once

#include "DayClock.h"

// A day clock the test sets: the window opens on the day given, whatever the hour of the run, and
// the day turns only when the test turns it, as the minute's look at the clock would find it.
class ManualDayClock : public DayClock
{
    Q_OBJECT

public:
    explicit ManualDayClock(QDate today);

    // Midnight passes: today is this day from now on.
    void turnTo(QDate day);

protected:
    QDate currentDate() const override { return m_date; }

private:
    QDate m_date;
};
