#pragma once

#include "MonthGrid.h"
#include "TypedDate.h"

#include <QDate>
#include <QWidget>

class Announcer;
class CalendarHeader;
class DayClock;
class QAction;
class QCalendarWidget;
class QProxyStyle;
class QTableView;
class StartDateEntry;

// A compact month calendar: a header with the month and year, each with a menu, and buttons for
// the month before, today and the month after; the seven weekday initials and six week rows, all
// inside a small box. Starts on today's date. The keys move it by a day, a week (arrows), a month
// (Page Up/Down) or a year (with Ctrl or Shift), and Ctrl+T, from anywhere in the window, goes
// back to today. Typing opens a line over the header in which a date is written out, and Ctrl+V
// takes a pasted date at once.
class StartDatePicker : public QWidget
{
    Q_OBJECT

public:
    // The size of its texts as designed; the header's height follows the font.
    static constexpr int fontPixels = 10;

    // Today is the clock's.
    StartDatePicker(const DayClock &clock, QWidget *parent);

    QDate selectedDate() const;

signals:
    // The person picked another date (by mouse or keyboard).
    void DateChanged(QDate date);
    // A typed or pasted text was read: as the date now selected, or refused.
    void DateTyped(const TypedDate::Reading &reading);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void tightenCellsWhereNeeded();
    void showReadableColours();
    // Takes the typed or pasted text's date, or leaves it open to be put right.
    void take(const QString &text);
    // The day shown as current: the selected day in the month on screen, which the month buttons
    // or the wheel may have turned to.
    QDate inView() const;
    // Selects the date and shows its month: one date change, none where it is already selected or
    // not offered.
    void pick(QDate date);

    const DayClock &m_clock;
    QAction *m_today;
    CalendarHeader *m_header;
    MonthGrid *m_calendar;
    StartDateEntry *m_entry;
    Announcer *m_announcer;
    QTableView *m_days = nullptr; // the calendar's grid, which holds the keyboard focus
    QProxyStyle *m_tightCells = nullptr; // the grid's style while its cells are too narrow for the stock margins
};
