#pragma once

#include <QObject>

class QCalendarWidget;
class QProxyStyle;
class QTableView;

// The grid's cells keep the style's focus-frame margin either side, which does not shrink with
// them: in a grid drawn narrower than designed, a day's two digits would not fit beside it and be
// elided. While the cells are that narrow the grid gets a style without the margin, and the
// stock style back once they are wide enough.
class TightCells : public QObject
{
    Q_OBJECT

public:
    TightCells(QCalendarWidget *calendar, QTableView *days);

    // Chooses the grid's style for its cells' width now.
    void fit();

private:
    QCalendarWidget *m_calendar;
    QTableView *m_days;
    QProxyStyle *m_tight;
};
