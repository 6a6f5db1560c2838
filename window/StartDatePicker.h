#pragma once

#include "MonthGrid.h"
#include "TypedDate.h"

#include <QClipboard>
#include <QDate>
#include <QWidget>

class CalendarHeader;
class DateTyping;
class DayClock;
class QAction;
class QTableView;
class StartDateEntry;
class TightCells;

// A compact month calendar: a header with the month and year, each with a menu, and buttons for
// the month before, today and the month after; the seven weekday initials and six week rows, all
// inside a small box. Starts on today's date. The keys move it by a day, a week (arrows), a month
// (Page Up/Down) or a year (with Ctrl or Shift), and Ctrl+T, from anywhere in the window, goes
// back to today. A date can be written too: typed in a line over the header, pasted, dropped.
class StartDatePicker : public QWidget
{
    Q_OBJECT

public:
    // The size of its texts as designed; the header's height follows the font.
    static constexpr int fontPixels = 10;

    // Today is the clock's.
    StartDatePicker(const DayClock &clock, QWidget *parent);

    QDate selectedDate() const;

    // Whether a paste with the focus on this part of the calendar reads a date.
    bool takesPaste(const QWidget *focused) const;
    // Reads the clipboard's or the selection's text as a date.
    void paste(QClipboard::Mode mode);

signals:
    // The person picked another date (by mouse or keyboard).
    void DateChanged(QDate date);
    // A typed or pasted text was read: as the date now selected, or refused.
    void DateTyped(const TypedDate::Reading &reading);
    // What was typed was dropped (Escape, or back to today): what was said of it no longer holds.
    void TypingDropped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void showReadableColours();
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
    QTableView *m_days = nullptr; // the calendar's grid, which holds the keyboard focus
    TightCells *m_tightCells = nullptr;
    DateTyping *m_typing = nullptr;
};
