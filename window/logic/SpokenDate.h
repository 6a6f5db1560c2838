#pragma once

#include <QDate>
#include <QString>

// Dates as the window writes them in sentences and screen readers speak them: spelled out in
// British English whatever the desktop's language, so that no reading of the numbers is left open.
namespace SpokenDate {

// "Tuesday 5 March 2024"
QString withWeekday(QDate date);
// "5 March 2024"
QString dayMonthYear(QDate date);
// "Tuesday"
QString weekday(QDate date);

} // namespace SpokenDate
