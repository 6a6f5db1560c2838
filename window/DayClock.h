#pragma once

#include <QDate>
#include <QObject>

// What day it is where the window runs, the one place the window learns it, and when the day
// turns. The clock is looked at every minute: a timer set for midnight would fire late after a
// suspend.
class DayClock : public QObject
{
    Q_OBJECT

public:
    explicit DayClock(QObject *parent = nullptr);

    QDate today() const { return m_today; }

signals:
    // The day turned: today is another date.
    void DayTurned();

protected:
    // The date now; the system's, unless another clock keeps the days.
    virtual QDate currentDate() const;
    // Looks at the clock at once, as every minute.
    void look();

private:
    QDate m_today;
};
