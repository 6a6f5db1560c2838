#include "CalendarCells.h"

#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QCalendarWidget>

namespace CalendarCells {

QTableView *dayGrid(WindowDriver &driver)
{
    return driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
}

QAccessibleInterface *dayCell(QTableView *grid, int row, int column)
{
    const QPoint middle = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(row, column)).center());
    return QAccessible::queryAccessibleInterface(grid)->childAt(middle.x(), middle.y());
}

} // namespace CalendarCells
