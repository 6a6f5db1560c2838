#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace TypedDate {

// What a typed or pasted text reads as: one date, or the reason it is none.
struct Reading
{
    QDate date; // invalid when the text is refused
    // Read from numbers, beside a time of day or among other words: open to misreading, so the
    // window says how it was read.
    bool sayHowRead = false;
    QString refusal; // empty when a date was read; otherwise a sentence for the person
};

// The dates offered: years 1 to 9999.
QDate earliest(); // 0001-01-01
QDate latest(); // 9999-12-31

// Reads the text as exactly one date or refuses it. The date may stand alone, with a time of day
// and a time zone after it (which change nothing: the date is taken as written), or among other
// words; a text with two dates is refused. `desktop` is the desktop's locale: its language's
// month and weekday names are taken beside English, and its short date format gives the order of
// a numeric day-month-year form. Whatever could mean two dates, or a date the person did not
// mean, is refused: a wrong start date gives a wrong end date that looks right.
Reading read(const QString &text, const QLocale &desktop);

} // namespace TypedDate
