#pragma once

#include "WindowDriver.h"

#include <QList>

// Steps a person takes on the window that several suites' tables share.
namespace WindowActions {

// Key presses in the day count field, one after another.
WindowAction typing(const QList<Qt::Key> &keys);
// Pastes at the end of the day count field with the keyboard.
WindowAction pasting(const QString &text);
// The day after, or the month after, the start date, by the calendar's own keys.
void nextDay(WindowDriver &driver);
void nextMonth(WindowDriver &driver);
// Moves the calendar to the date by its keys, as a person does: a year at a time, then a month at
// a time, then on from the month's first day by weeks and days. Each key is a date change, and a
// request.
void chooseByKeys(WindowDriver &driver, const QDate &date);

} // namespace WindowActions
