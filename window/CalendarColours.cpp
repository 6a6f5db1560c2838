#include "CalendarColours.h"

#include "CalendarHeader.h"
#include "Contrast.h"
#include "MonthGrid.h"

#include <QPalette>
#include <QTableView>
#include <QTextCharFormat>

namespace CalendarColours {

void showReadable(const QPalette &theme, MonthGrid *calendar, QTableView *days, CalendarHeader *header)
{
    const QColor base = theme.color(QPalette::Base);
    const QColor headerBase = theme.color(QPalette::AlternateBase);
    const QColor text = theme.color(QPalette::Text);

    QTextCharFormat weekdayInitials;
    weekdayInitials.setForeground(Contrast::atLeast(Contrast::readable, text, {headerBase}));
    calendar->setHeaderTextFormat(weekdayInitials);
    QTextCharFormat weekday;
    weekday.setForeground(Contrast::atLeast(Contrast::readable, text, {base, headerBase}));
    QTextCharFormat weekend;
    weekend.setForeground(Contrast::atLeast(Contrast::readable, QColor(Qt::red), {base, headerBase}));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const auto dayOfWeek = Qt::DayOfWeek(day);
        const bool isWeekend = dayOfWeek == Qt::Saturday || dayOfWeek == Qt::Sunday;
        calendar->setWeekdayTextFormat(dayOfWeek, isWeekend ? weekend : weekday);
    }

    QPalette grid = days->palette();
    grid.setColor(QPalette::Disabled, QPalette::Text,
                  Contrast::atLeast(Contrast::dimmed, Contrast::mixed(text, base, 0.5), {base}));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor selectedText = theme.color(group, QPalette::HighlightedText);
        grid.setColor(group, QPalette::Highlight,
                      Contrast::atLeast(Contrast::readable, theme.color(group, QPalette::Highlight), {selectedText}));
    }
    days->setPalette(grid);
    // Today's ring is a drawn mark, not a text: 3:1 against the grid is what it needs to be seen.
    calendar->setTodayRing(Contrast::atLeast(Contrast::dimmed, theme.color(QPalette::Highlight), {base}));

    QPalette buttons = header->palette();
    buttons.setColor(
        QPalette::ButtonText,
        Contrast::atLeast(Contrast::readable, theme.color(QPalette::ButtonText), {theme.color(QPalette::Window)}));
    header->setPalette(buttons);
}

} // namespace CalendarColours
