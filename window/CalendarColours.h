#pragma once

class CalendarHeader;
class MonthGrid;
class QPalette;
class QTableView;

// The calendar's colours, mended so that they can be read on the desktop's palette.
namespace CalendarColours {

// The stock calendar draws weekends in pure red, other months in the disabled text colour and the
// selected day in the theme's highlight: on many palettes, light or dark, too faint to read. Each
// is drawn at a contrast a reader needs against the backgrounds it is seen on.
void showReadable(const QPalette &theme, MonthGrid *calendar, QTableView *days, CalendarHeader *header);

} // namespace CalendarColours
