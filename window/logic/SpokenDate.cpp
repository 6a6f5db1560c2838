#include "SpokenDate.h"

#include <QLocale>

namespace SpokenDate {

namespace {

QLocale british()
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

} // namespace

QString withWeekday(QDate date)
{
    return british().toString(date, QStringLiteral("dddd d MMMM yyyy"));
}

QString dayMonthYear(QDate date)
{
    return british().toString(date, QStringLiteral("d MMMM yyyy"));
}

QString weekday(QDate date)
{
    return british().dayName(date.dayOfWeek());
}

} // namespace SpokenDate
