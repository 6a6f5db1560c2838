#pragma once

#include "MonthGrid.h"
#include "TypedDate.h"

#include <QClipboard>
#include <QDate>
#include <QWidget>

class Announcer;
class CalendarHeader;
class QAction;
class QCalendarWidget;
class QProxyStyle;
class QTableView;
class StartDateEntry;

// A compact month calendar: a header with the month and year, each with a menu, and buttons for
// the month before, today and the month after; the seven weekday initials and six week rows, all
// inside a small box. Starts on today's date. The keys move it by a day, a week (arrows), a month
// (Page Up/Down) or a year (with Ctrl or Shift), and Ctrl+T, from anywhere in the window, goes
// back to today. Typing opens a line over the header in which a date is written out; Ctrl+V, a
// text dropped on the grid and a middle click (the selection, where the desktop has one) take a
// date at once.
class StartDatePicker : public QWidget
{
    Q_OBJECT

public:
    // The size of its texts as designed; the header's height follows the font.
    static constexpr int fontPixels = 10;

    explicit StartDatePicker(QWidget *parent);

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
    void tightenCellsWhereNeeded();
    void showReadableColours();
    // Takes the typed or pasted text's date, or leaves it open to be put right.
    void take(const QString &text, bool pasted);
    // The focus left the line: what it holds is taken as Return would.
    void leave(const QString &text);
    bool gridEvent(QEvent *event);
    bool gridViewportEvent(QEvent *event);
    // The day shown as current: the selected day in the month on screen, which the month buttons
    // or the wheel may have turned to.
    QDate inView() const;
    // Selects the date and shows its month: one date change, none where it is already selected or
    // not offered.
    void pick(QDate date);

    QAction *m_today;
    CalendarHeader *m_header;
    MonthGrid *m_calendar;
    StartDateEntry *m_entry;
    Announcer *m_announcer;
    QTableView *m_days = nullptr; // the calendar's grid, which holds the keyboard focus
    QProxyStyle *m_tightCells = nullptr; // the grid's style while its cells are too narrow for the stock margins
};
