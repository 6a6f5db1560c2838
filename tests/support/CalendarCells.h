#pragma once

#include <QAccessibleInterface>
#include <QTableView>

class WindowDriver;

// The start date calendar's grid of days and what screen readers get of its cells, for the suites
// that look at its days.
namespace CalendarCells {

QTableView *dayGrid(WindowDriver &driver);
// The cell drawn at the row and column of the grid (row 0 holds the weekday headings).
QAccessibleInterface *dayCell(QTableView *grid, int row, int column);

} // namespace CalendarCells
