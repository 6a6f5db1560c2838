#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QModelIndex>

class QCalendarWidget;
class QTableView;

// What screen readers get of a calendar's day grid: each day named as a date with its weekday
// and month, each heading by its weekday's full name. It offers no table interface on purpose:
// screen readers read a table's whole row on every row change, here a week of bare numbers.
class DayGridAccessible : public QAccessibleWidget
{
public:
    // Makes the day grid of every calendar present itself this way.
    static void install();

    DayGridAccessible(QTableView *grid, QCalendarWidget *calendar);
    ~DayGridAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // A grid cell's text and state as a screen reader presents them.
    QString nameOf(const QModelIndex &cell) const;
    QAccessible::State stateOf(const QModelIndex &cell) const;
    QRect rectOf(const QModelIndex &cell) const;
    bool isHeading(const QModelIndex &cell) const { return cell.row() == 0; }

private:
    QTableView *grid() const;
    QDate dateOf(const QModelIndex &cell) const;
    // The child numbers follow the ones a table view gives its cells in its own events: a
    // row and a column of header slots come first, which here have no object.
    int indexOf(const QModelIndex &cell) const;
    QModelIndex cellAt(int index) const;

    QCalendarWidget *m_calendar;
    mutable QHash<int, QAccessible::Id> m_cells;
};
