#pragma once

#include <QString>

#include <limits>

namespace DayCount {

// The counts the arithmetic can write, and so the bounds of every way to set the count.
constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 highest = std::numeric_limits<qint64>::max();

// The day count text after one arrow press: the text read as a 64-bit whole number (empty or
// unreadable text counts as 0), plus step, written back in decimal. No bounds of its own: 999
// goes up to 1000 and 0 down to -1; judging the count is the service's business.
QString stepped(const QString &text, int step);

} // namespace DayCount
