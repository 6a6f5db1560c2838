#include "DayGridAccessible.h"

#include "AccessibleFactory.h"
#include "SpokenDate.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTableView>

namespace {

// One day, or one weekday heading, of the grid.
class DayCellAccessible : public QAccessibleInterface
{
public:
    DayCellAccessible(DayGridAccessible *grid, const QModelIndex &cell)
        : m_grid(grid)
        , m_cell(cell)
    {
    }

    bool isValid() const override { return m_grid->isValid() && m_cell.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_grid; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_cell.isValid() ? m_grid->nameOf(m_cell) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return m_grid->rectOf(m_cell); }
    QAccessible::Role role() const override
    {
        return m_grid->isHeading(m_cell) ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override { return m_grid->stateOf(m_cell); }

private:
    DayGridAccessible *m_grid;
    QPersistentModelIndex m_cell;
};

QAccessibleInterface *dayGrid(const QString &, QObject *object)
{
    auto *grid = qobject_cast<QTableView *>(object);
    auto *calendar = grid ? qobject_cast<QCalendarWidget *>(grid->parent()) : nullptr;
    return calendar ? new DayGridAccessible(grid, calendar) : nullptr;
}

} // namespace

void DayGridAccessible::install()
{
    AccessibleFactory::installOnce(dayGrid);
}

DayGridAccessible::DayGridAccessible(QTableView *grid, QCalendarWidget *calendar)
    : QAccessibleWidget(grid, QAccessible::Table)
    , m_calendar(calendar)
{
}

DayGridAccessible::~DayGridAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

QTableView *DayGridAccessible::grid() const
{
    return static_cast<QTableView *>(widget());
}

int DayGridAccessible::indexOf(const QModelIndex &cell) const
{
    return (cell.row() + 1) * (grid()->model()->columnCount() + 1) + cell.column() + 1;
}

QModelIndex DayGridAccessible::cellAt(int index) const
{
    const int stride = grid()->model()->columnCount() + 1;
    if (index % stride == 0 || index < stride)
        return {};
    return grid()->model()->index(index / stride - 1, index % stride - 1);
}

QString DayGridAccessible::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    // Entering the grid, the day it is on is heard after what the grid is for.
    if (t == QAccessible::Description && m_calendar->selectedDate().isValid())
        return text + QStringLiteral(". Selected: ") + SpokenDate::withWeekday(m_calendar->selectedDate());
    return text;
}

int DayGridAccessible::childCount() const
{
    return indexOf(grid()->model()->index(grid()->model()->rowCount() - 1, grid()->model()->columnCount() - 1)) + 1;
}

QAccessibleInterface *DayGridAccessible::child(int index) const
{
    const QModelIndex cell = cellAt(index);
    if (!cell.isValid())
        return nullptr;
    if (const auto known = m_cells.constFind(index); known != m_cells.cend())
        return QAccessible::accessibleInterface(*known);
    auto *made = new DayCellAccessible(const_cast<DayGridAccessible *>(this), cell);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int DayGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Compared, not looked up by id: asking for an id would register an interface not ours.
    for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell) {
        if (QAccessible::accessibleInterface(cell.value()) == child)
            return cell.key();
    }
    return -1;
}

QAccessibleInterface *DayGridAccessible::childAt(int x, int y) const
{
    const QModelIndex cell = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return cell.isValid() ? child(indexOf(cell)) : nullptr;
}

QAccessibleInterface *DayGridAccessible::focusChild() const
{
    const QModelIndex current = grid()->currentIndex();
    return grid()->hasFocus() && current.isValid() ? child(indexOf(current)) : nullptr;
}

QDate DayGridAccessible::dateOf(const QModelIndex &cell) const
{
    // The grid shows a day's number only; the first week may hold the last days of the month
    // before, the last two weeks the first days of the month after.
    const int day = cell.siblingAtRow(qMax(cell.row(), 1)).data().toInt();
    QDate month(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    if (cell.row() <= 1 && day > 15)
        month = month.addMonths(-1);
    else if (cell.row() >= 5 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

QString DayGridAccessible::nameOf(const QModelIndex &cell) const
{
    const QDate date = dateOf(cell);
    return isHeading(cell) ? SpokenDate::weekday(date) : SpokenDate::withWeekday(date);
}

QAccessible::State DayGridAccessible::stateOf(const QModelIndex &cell) const
{
    QAccessible::State state;
    if (isHeading(cell))
        return state;
    state.focusable = true;
    state.selectable = true;
    state.selected = dateOf(cell) == m_calendar->selectedDate();
    state.focused = grid()->hasFocus() && grid()->currentIndex() == cell;
    return state;
}

QRect DayGridAccessible::rectOf(const QModelIndex &cell) const
{
    const QRect box = grid()->visualRect(cell);
    return QRect(grid()->viewport()->mapToGlobal(box.topLeft()), box.size());
}
