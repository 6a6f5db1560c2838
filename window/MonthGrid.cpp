#include "MonthGrid.h"

#include "DayClock.h"

#include <QPainter>

#include <algorithm>

MonthGrid::MonthGrid(const DayClock &clock, QWidget *parent)
    : QCalendarWidget(parent)
    , m_todayRing(palette().color(QPalette::Highlight))
    , m_clock(clock)
{
    connect(&clock, &DayClock::DayTurned, this, [this] { updateCells(); });
}

void MonthGrid::setTodayRing(const QColor &colour)
{
    m_todayRing = colour;
    updateCells();
}

void MonthGrid::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    if (date != m_clock.today())
        return;
    // As thick as the cell allows without coming near the day's digits: two pixels at the size
    // designed, one where the grid is drawn at half of it.
    const int thickness = std::max(1, qRound(std::min(rect.width(), rect.height()) / 12.0));
    const qreal inset = thickness / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_todayRing, thickness));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 2 * thickness, 2 * thickness);
    painter->restore();
}
