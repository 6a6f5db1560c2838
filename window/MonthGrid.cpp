#include "MonthGrid.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

using namespace std::chrono_literals;

MonthGrid::MonthGrid(QWidget *parent)
    : QCalendarWidget(parent)
    , m_todayRing(palette().color(QPalette::Highlight))
    , m_today(QDate::currentDate())
{
    // Looked at every minute: a timer set for midnight would fire late after a suspend.
    auto *dayCheck = new QTimer(this);
    dayCheck->callOnTimeout(this, [this] {
        if (QDate::currentDate() != m_today) {
            m_today = QDate::currentDate();
            updateCells();
            emit TodayChanged();
        }
    });
    dayCheck->start(1min);
}

void MonthGrid::setTodayRing(const QColor &colour)
{
    m_todayRing = colour;
    updateCells();
}

void MonthGrid::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    if (date != QDate::currentDate())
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
