#pragma once

#include <QDate>
#include <QWidget>

class MenuButton;
class QAction;
class QMenu;
class QToolButton;
class TodayPage;

// The calendar's top row: the month and the year shown, each a button whose menu chooses
// another, then the buttons for the month before, today and the month after. None takes the
// focus: the keyboard has the calendar's own keys for all of them.
class CalendarHeader : public QWidget
{
    Q_OBJECT

public:
    // The year menu offers this many years either side of the one shown.
    static constexpr int yearsAround = 10;

    // The today button triggers the action; years outside the range are never offered.
    CalendarHeader(QAction *today, int firstYear, int lastYear, QWidget *parent);

    void showMonth(int year, int month);
    // Today's number on the today button, as the day turns.
    void showToday(QDate today);

signals:
    void PreviousMonthPressed();
    void NextMonthPressed();
    void MonthChosen(int month);
    void YearChosen(int year);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The font of the month, the year and today's number: the header's, in bold.
    QFont choiceFont() const;
    // The buttons' texts in bold, each fitted to its button.
    void fitTexts();
    void layOut();
    // A menu of choices, each offered as it opens and chosen as the signal says.
    QMenu *choiceMenu(void (CalendarHeader::*offer)(QMenu *), void (CalendarHeader::*chosen)(int));
    void offerMonths(QMenu *menu);
    void offerYears(QMenu *menu);

    const int m_firstYear;
    const int m_lastYear;
    int m_year = 0;
    int m_month = 0;
    MenuButton *m_monthButton;
    MenuButton *m_yearButton;
    QToolButton *m_previous;
    TodayPage *m_today;
    QToolButton *m_next;
};
