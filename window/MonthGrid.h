#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDate>

class DayClock;

// A month's days whose grid keeps today marked, with a ring around its cell, whichever day is
// selected: a person picking a date a week or a month from now sees where they start from.
class MonthGrid : public QCalendarWidget
{
    Q_OBJECT

public:
    // Today is the clock's, ringed anew as the day turns.
    MonthGrid(const DayClock &clock, QWidget *parent);

    // The ring's colour, seen on the grid's background; on the selected day, the selection's
    // own colour marks the day and the ring keeps to its edge, clear of the digits.
    void setTodayRing(const QColor &colour);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    QColor m_todayRing;
    const DayClock &m_clock;
};
