#pragma once

#include <QDate>
#include <QWidget>

class FittingLabel;
class QCalendarWidget;
class QProxyStyle;
class QTableView;
class QToolButton;

// A compact month calendar: the month and year between previous/next buttons, the seven
// weekday initials and six week rows, all inside a small box. Starts on today's date.
class StartDatePicker : public QWidget
{
    Q_OBJECT

public:
    // The size of its texts as designed; the header's height follows the font.
    static constexpr int fontPixels = 10;

    explicit StartDatePicker(QWidget *parent);

    // A date, and its weekday, as a screen reader is to speak them.
    static QString spokenDate(const QDate &date);
    static QString spokenWeekday(const QDate &date);

    QDate selectedDate() const;
    QCalendarWidget *calendar() const { return m_calendar; }

signals:
    // The person picked another date (by mouse or keyboard).
    void DateChanged(QDate date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    void tightenCellsWhereNeeded();
    void showMonth(int year, int month);
    void showReadableColours();

    QToolButton *m_previous;
    FittingLabel *m_month;
    QToolButton *m_next;
    QCalendarWidget *m_calendar;
    QTableView *m_days = nullptr; // the calendar's grid, which holds the keyboard focus
    QProxyStyle *m_tightCells = nullptr; // the grid's style while its cells are too narrow for the stock margins
};
