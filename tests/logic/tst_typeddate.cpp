#include "TypedDate.h"

#include <QTest>

namespace {

const QDate march5(2024, 3, 5); // a Tuesday

QString quoted(const QString &text)
{
    // Isolated, so that a right-to-left text leaves the sentence's direction as it is.
    return QStringLiteral("\u201C\u2068") + text + QStringLiteral("\u2069\u201D");
}

QString notADate(const QString &text)
{
    return quoted(text) + QStringLiteral(" is not a date. Type it as 2024-03-05 or 5 March 2024.");
}

QString notInOrder(const QString &text, const QString &order)
{
    return quoted(text) + QStringLiteral(" is not a date in the order ") + order
        + QStringLiteral(". Type it as 2024-03-05 or 5 March 2024.");
}

QString shortYear(const QString &text)
{
    return quoted(text) + QStringLiteral(" has no four-digit year. Type the year in full, as in 5 March 2024.");
}

QString outsideYears(const QString &text)
{
    return quoted(text) + QStringLiteral(" is outside the years 1 to 9999.");
}

QString noYear(const QString &text)
{
    return quoted(text) + QStringLiteral(" has no year. Type the whole date, as in 5 March 2024.");
}

QString noDay(const QString &text)
{
    return quoted(text) + QStringLiteral(" has no day. Type the whole date, as in 5 March 2024.");
}

QString noTime(const QString &text, const QString &time)
{
    return quoted(text) + QStringLiteral(" has ") + quoted(time)
        + QStringLiteral(" for a time of day, which is no time. Type the date alone, as in 5 March 2024.");
}

QString moreThanOne(const QString &text, const QString &dates)
{
    return quoted(text) + QStringLiteral(" holds more than one date: ") + dates
        + QStringLiteral(". Type or paste only the one meant.");
}

QString couldBe(const QString &text, const QString &dayFirst, const QString &monthFirst)
{
    return quoted(text) + QStringLiteral(" could be ") + dayFirst + QStringLiteral(" or ") + monthFirst
        + QStringLiteral(". Type it as 2024-03-05 or 5 March 2024.");
}

QString doesNotAddUp(const QString &text, const QString &date, const QString &weekday)
{
    return quoted(text) + QStringLiteral(" does not add up: ") + date + QStringLiteral(" is a ") + weekday
        + QStringLiteral(". Check the date and type it again.");
}

void columns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("sayHowRead");
    QTest::addColumn<QString>("refusal");
}

// Rows are named by the text, or by the name given where the text holds line breaks and the like.
void taken(const char *locale, const QString &text, QDate date, bool sayHowRead, const char *name = nullptr)
{
    QTest::addRow("%s: %s", locale, name ? name : qPrintable(text))
        << QString::fromLatin1(locale) << text << date << sayHowRead << QString();
}

void refused(const char *locale, const QString &text, const QString &refusal, const char *name = nullptr)
{
    QTest::addRow("%s: %s refused", locale, name ? name : qPrintable(text))
        << QString::fromLatin1(locale) << text << QDate() << false << refusal;
}

void check()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(bool, sayHowRead);
    QFETCH(QString, refusal);
    const TypedDate::Reading reading = TypedDate::read(text, QLocale(locale));
    QCOMPARE(reading.refusal, refusal);
    QCOMPARE(reading.date, date);
    QCOMPARE(reading.sayHowRead, sayHowRead);
}

} // namespace

// A start date typed or pasted: read as the one date the person meant, or refused with a sentence
// that says what to type instead.
class TestTypedDate : public QObject
{
    Q_OBJECT

private slots:
    // ISO 8601 reads the same on every desktop, whatever order its locale writes dates in.
    void isoDates_data()
    {
        columns();
        for (const char *locale : {"en_GB", "en_US", "de_DE", "C", "zh_CN"}) {
            taken(locale, QStringLiteral("2024-03-05"), march5, true);
            taken(locale, QStringLiteral("2024-3-5"), march5, true);
        }
        taken("en_GB", QStringLiteral("2024-02-29"), QDate(2024, 2, 29), true);
        taken("en_GB", QStringLiteral("0001-01-01"), TypedDate::earliest(), true);
        taken("en_GB", QStringLiteral("9999-12-31"), TypedDate::latest(), true);
        refused("en_GB", QStringLiteral("2023-02-29"), notADate(QStringLiteral("2023-02-29")));
        refused("en_US", QStringLiteral("2024-13-01"), notADate(QStringLiteral("2024-13-01")));
        refused("en_GB", QStringLiteral("2024-03-00"), notADate(QStringLiteral("2024-03-00")));
        refused("en_GB", QStringLiteral("2024-003-05"), notADate(QStringLiteral("2024-003-05")));
        // Day and month the other way round is not ISO, and is not taken for it.
        refused("en_GB", QStringLiteral("2024-25-03"), notADate(QStringLiteral("2024-25-03")));
        refused("C", QStringLiteral("0000-01-01"), outsideYears(QStringLiteral("0000-01-01")));
        refused("C", QStringLiteral("10000-01-01"), outsideYears(QStringLiteral("10000-01-01")));
        refused("en_GB", QStringLiteral("-2024-03-05"), notADate(QStringLiteral("-2024-03-05")));
        refused("en_GB", QStringLiteral("024-03-05"), shortYear(QStringLiteral("024-03-05")));
        refused("en_GB", QStringLiteral("2024-03-05 2024-03-06"),
                moreThanOne(QStringLiteral("2024-03-05 2024-03-06"),
                            quoted(QStringLiteral("2024-03-05")) + " and " + quoted(QStringLiteral("2024-03-06"))));
        refused("en_GB", QStringLiteral("2024-03-05-06"), notADate(QStringLiteral("2024-03-05-06")));
    }
    void isoDates() { check(); }

    // Day and month in numbers go in the order of the desktop's short date format, written with
    // its separator; where the locale gives none, or the text is written with another separator,
    // only a text that cannot be read two ways is taken.
    void numericOrder_data()
    {
        columns();
        taken("en_GB", QStringLiteral("05/03/2024"), march5, true);
        taken("en_GB", QStringLiteral("5/3/2024"), march5, true);
        // Another desktop's way of writing: read as if no order were known.
        refused("en_GB", QStringLiteral("5.3.2024"), couldBe(QStringLiteral("5.3.2024"), "5 March 2024", "3 May 2024"));
        refused("en_GB", QStringLiteral("5-3-2024"), couldBe(QStringLiteral("5-3-2024"), "5 March 2024", "3 May 2024"));
        taken("en_GB", QStringLiteral("25.03.2024"), QDate(2024, 3, 25), true);
        taken("en_GB", QStringLiteral("25/03/2024"), QDate(2024, 3, 25), true);
        refused("en_GB", QStringLiteral("03/25/2024"), notInOrder(QStringLiteral("03/25/2024"), "day/month/year"));
        // A four-digit year in front is never followed by the day.
        taken("en_GB", QStringLiteral("2024/03/05"), march5, true);
        taken("en_GB", QStringLiteral("2024.03.05"), march5, true);
        taken("en_US", QStringLiteral("2024/03/05"), march5, true);
        taken("de_DE", QStringLiteral("2024.3.5"), march5, true);
        refused("en_GB", QStringLiteral("2024/25/03"), notADate(QStringLiteral("2024/25/03")));
        refused("en_GB", QStringLiteral("31/02/2024"), notADate(QStringLiteral("31/02/2024")));
        refused("en_GB", QStringLiteral("13/13/2024"), notADate(QStringLiteral("13/13/2024")));
        refused("en_GB", QStringLiteral("5/3-2024"), notADate(QStringLiteral("5/3-2024")));
        refused("en_GB", QStringLiteral("5,3,2024"), notADate(QStringLiteral("5,3,2024")));
        refused("en_GB", QStringLiteral("005/03/2024"), notADate(QStringLiteral("005/03/2024")));
        refused("en_GB", QStringLiteral("5/3/24"), shortYear(QStringLiteral("5/3/24")));
        refused("en_GB", QStringLiteral("05/03/02024"), outsideYears(QStringLiteral("05/03/02024")));

        taken("en_US", QStringLiteral("03/05/2024"), march5, true);
        taken("en_US", QStringLiteral("3/5/2024"), march5, true);
        refused("en_US", QStringLiteral("3.5.2024"), couldBe(QStringLiteral("3.5.2024"), "3 May 2024", "5 March 2024"));
        refused("en_US", QStringLiteral("05.03.2024"),
                couldBe(QStringLiteral("05.03.2024"), "5 March 2024", "3 May 2024"));
        taken("en_US", QStringLiteral("25.03.2024"), QDate(2024, 3, 25), true);
        refused("en_US", QStringLiteral("25/03/2024"), notInOrder(QStringLiteral("25/03/2024"), "month/day/year"));
        refused("en_US", QStringLiteral("2/30/2024"), notADate(QStringLiteral("2/30/2024")));
        refused("en_US", QStringLiteral("3/5/24"), shortYear(QStringLiteral("3/5/24")));

        taken("de_DE", QStringLiteral("05.03.2024"), march5, true);
        taken("de_DE", QStringLiteral("5.3.2024"), march5, true);
        refused("de_DE", QStringLiteral("03.25.2024"), notInOrder(QStringLiteral("03.25.2024"), "day/month/year"));
        refused("de_DE", QStringLiteral("5.3.24"), shortYear(QStringLiteral("5.3.24")));
        taken("de_DE", QStringLiteral("5.3.2024."), march5, true); // at the end of a sentence

        refused("C", QStringLiteral("05/03/2024"), couldBe(QStringLiteral("05/03/2024"), "5 March 2024", "3 May 2024"));
        refused("C", QStringLiteral("1.12.2024"),
                couldBe(QStringLiteral("1.12.2024"), "1 December 2024", "12 January 2024"));
        taken("C", QStringLiteral("25/03/2024"), QDate(2024, 3, 25), true);
        taken("C", QStringLiteral("03/25/2024"), QDate(2024, 3, 25), true);
        taken("C", QStringLiteral("05/05/2024"), QDate(2024, 5, 5), true);
        refused("C", QStringLiteral("31/02/2024"), notADate(QStringLiteral("31/02/2024")));
        taken("C", QStringLiteral("2024/03/05"), march5, true);
        refused("C", QStringLiteral("5/3/24"), shortYear(QStringLiteral("5/3/24")));

        // Desktops that write the year first take it so with their own separators too.
        taken("zh_CN", QStringLiteral("2024/3/5"), march5, true);
        taken("zh_CN", QStringLiteral("2024/03/05"), march5, true);
        refused("zh_CN", QStringLiteral("5/3/2024"), notInOrder(QStringLiteral("5/3/2024"), "year/month/day"));
        refused("zh_CN", QStringLiteral("2024/02/30"), notADate(QStringLiteral("2024/02/30")));
    }
    void numericOrder() { check(); }

    // Month names in English and in the desktop's language, whole or abbreviated, in any case.
    void writtenDates_data()
    {
        columns();
        for (const char *locale : {"en_GB", "en_US", "de_DE", "C"}) {
            taken(locale, QStringLiteral("5 March 2024"), march5, false);
            taken(locale, QStringLiteral("March 5, 2024"), march5, false);
        }
        taken("en_GB", QStringLiteral("5 Mar 2024"), march5, false);
        taken("en_GB", QStringLiteral("05 March 2024"), march5, false);
        taken("en_GB", QStringLiteral("5 mArCh 2024"), march5, false);
        taken("en_GB", QStringLiteral("Mar 5 2024"), march5, false);
        taken("en_GB", QStringLiteral("Mar. 5, 2024"), march5, false);
        taken("en_US", QStringLiteral("5 Sept 2024"), QDate(2024, 9, 5), false);
        taken("en_US", QStringLiteral("Sept. 5, 2024"), QDate(2024, 9, 5), false);
        taken("en_GB", QStringLiteral("5 Sep 2024"), QDate(2024, 9, 5), false);
        taken("en_GB", QStringLiteral("5 September 2024"), QDate(2024, 9, 5), false);
        taken("en_GB", QStringLiteral("14 July 0998"), QDate(998, 7, 14), false);

        taken("de_DE", QStringLiteral("5. M\u00E4rz 2024"), march5, false);
        taken("de_DE", QStringLiteral("5 m\u00E4rz 2024"), march5, false);
        taken("de_DE", QStringLiteral("5. M\u00E4r 2024"), march5, false);
        taken("de_DE", QStringLiteral("5. Okt. 2024"), QDate(2024, 10, 5), false);
        taken("de_DE", QStringLiteral("5. Oktober 2024"), QDate(2024, 10, 5), false);
        taken("de_DE", QStringLiteral("5. Sept. 2024"), QDate(2024, 9, 5), false);
        taken("de_DE", QStringLiteral("1. Mai 2024"), QDate(2024, 5, 1), false);
        taken("de_DE", QStringLiteral("5. Dez 2024"), QDate(2024, 12, 5), false);
        // The umlaut as a letter and a combining mark, as some systems paste it.
        taken("de_DE", QStringLiteral("5. Ma\u0308rz 2024"), march5, false);
        // Only English beside the desktop's own language.
        refused("en_GB", QStringLiteral("5. M\u00E4rz 2024"), notADate(QStringLiteral("5. M\u00E4rz 2024")));
        refused("en_GB", QStringLiteral("5. Okt. 2024"), notADate(QStringLiteral("5. Okt. 2024")));

        // "mar" is March in English and Tuesday in Spanish; where it stands says which.
        taken("es_ES", QStringLiteral("Mar 5, 2024"), march5, false);
        taken("es_ES", QStringLiteral("mar, 5 mar 2024"), march5, false);
        taken("es_ES", QStringLiteral("5 marzo 2024"), march5, false);
        // In Basaa "May" is November: a name two months share says neither.
        refused("bas_CM", QStringLiteral("5 May 2024"), notADate(QStringLiteral("5 May 2024")));
        taken("bas_CM", QStringLiteral("5 March 2024"), march5, false);

        refused("en_GB", QStringLiteral("5 Marhc 2024"), notADate(QStringLiteral("5 Marhc 2024")));
        refused("en_GB", QStringLiteral("5March2024"), notADate(QStringLiteral("5March2024")));
        refused("en_GB", QStringLiteral("5-Mar 2024"), notADate(QStringLiteral("5-Mar 2024")));
        refused("en_GB", QStringLiteral("005 March 2024"), notADate(QStringLiteral("005 March 2024")));
        refused("en_GB", QStringLiteral("31 April 2024"), notADate(QStringLiteral("31 April 2024")));
        refused("en_GB", QStringLiteral("29 February 2023"), notADate(QStringLiteral("29 February 2023")));
        refused("en_GB", QStringLiteral("0 March 2024"), notADate(QStringLiteral("0 March 2024")));
        refused("en_GB", QStringLiteral("March 32, 2024"), notADate(QStringLiteral("March 32, 2024")));
        refused("en_GB", QStringLiteral("5 March"), noYear(QStringLiteral("5 March")));
        refused("en_US", QStringLiteral("March 5"), noYear(QStringLiteral("March 5")));
        refused("en_GB", QStringLiteral("5th of March"), noYear(QStringLiteral("5th of March")));
        refused("de_DE", QStringLiteral("5. M\u00E4rz"), noYear(QStringLiteral("5. M\u00E4rz")));
        refused("en_GB", QStringLiteral("March 2024"), noDay(QStringLiteral("March 2024")));
        refused("en_GB", QStringLiteral("Laid in March 2024"), noDay(QStringLiteral("Laid in March 2024")));
    }
    void writtenDates() { check(); }

    // English ordinals, with the suffix their number takes.
    void ordinals_data()
    {
        columns();
        const struct
        {
            int day;
            const char *suffix;
        } right[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                     {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
        for (const auto &ordinal : right)
            taken("en_GB", QStringLiteral("%1%2 January 2024").arg(ordinal.day).arg(QLatin1String(ordinal.suffix)),
                  QDate(2024, 1, ordinal.day), false);
        taken("en_US", QStringLiteral("March 5th, 2024"), march5, false);
        taken("en_US", QStringLiteral("March 5th 2024"), march5, false);
        taken("en_GB", QStringLiteral("5TH March 2024"), march5, false);
        taken("de_DE", QStringLiteral("5th M\u00E4rz 2024"), march5, false);
        for (const char *wrong : {"5st", "1th", "11st", "12nd", "13rd", "21th", "22th", "3nd"}) {
            const QString text = QLatin1String(wrong) + QStringLiteral(" March 2024");
            refused("en_GB", text, notADate(text));
        }
        refused("en_GB", QStringLiteral("5 th March 2024"), notADate(QStringLiteral("5 th March 2024")));
        refused("en_GB", QStringLiteral("5th. March 2024"), notADate(QStringLiteral("5th. March 2024")));
        refused("en_GB", QStringLiteral("31st February 2024"), notADate(QStringLiteral("31st February 2024")));
    }
    void ordinals() { check(); }

    // A weekday in front must be the date's: one that is not means a slip somewhere.
    void weekdays_data()
    {
        columns();
        taken("en_GB", QStringLiteral("Tuesday 5 March 2024"), march5, false);
        taken("en_GB", QStringLiteral("Tue, 5 Mar 2024"), march5, false);
        taken("en_GB", QStringLiteral("tues 5th March 2024"), march5, false);
        taken("en_US", QStringLiteral("Tuesday, March 5, 2024"), march5, false);
        taken("en_US", QStringLiteral("Tue. March 5th, 2024"), march5, false);
        taken("de_DE", QStringLiteral("Dienstag, 5. M\u00E4rz 2024"), march5, false);
        taken("de_DE", QStringLiteral("Di., 5. M\u00E4rz 2024"), march5, false);
        taken("de_DE", QStringLiteral("Di 5. M\u00E4rz 2024"), march5, false);
        taken("de_DE", QStringLiteral("Tuesday 5 March 2024"), march5, false);
        taken("C", QStringLiteral("Wed, 6 Mar 2024"), QDate(2024, 3, 6), false);

        refused("en_GB", QStringLiteral("Monday 5 March 2024"),
                doesNotAddUp(QStringLiteral("Monday 5 March 2024"), "5 March 2024", "Tuesday"));
        refused("en_US", QStringLiteral("Wed, March 5, 2024"),
                doesNotAddUp(QStringLiteral("Wed, March 5, 2024"), "5 March 2024", "Tuesday"));
        refused("de_DE", QStringLiteral("Montag, 5. M\u00E4rz 2024"),
                doesNotAddUp(QStringLiteral("Montag, 5. M\u00E4rz 2024"), "5 March 2024", "Tuesday"));
        refused("de_DE", QStringLiteral("Thu 1 Jan 1999"),
                doesNotAddUp(QStringLiteral("Thu 1 Jan 1999"), "1 January 1999", "Friday"));
        // Not a weekday in English: a word before the date, which is taken and said as read.
        taken("en_GB", QStringLiteral("Dienstag, 5 March 2024"), march5, true);
        refused("en_GB", QStringLiteral("Tuesday 31 February 2024"),
                notADate(QStringLiteral("Tuesday 31 February 2024")));
        refused("en_GB", QStringLiteral("Tuesday 5 March 24"), shortYear(QStringLiteral("Tuesday 5 March 24")));
        taken("en_GB", QStringLiteral("Tuesday 2024-03-05"), march5, true);
        refused("en_GB", QStringLiteral("Tuesday"), notADate(QStringLiteral("Tuesday")));
        taken("en_GB", QStringLiteral("Tuesday Tuesday 5 March 2024"), march5, true);
    }
    void weekdays() { check(); }

    // A written date's year, like a numeric one's, has four digits: 0001 to 9999.
    void writtenYears_data()
    {
        columns();
        taken("en_GB", QStringLiteral("1 January 0001"), TypedDate::earliest(), false);
        taken("en_GB", QStringLiteral("31 December 9999"), TypedDate::latest(), false);
        refused("en_GB", QStringLiteral("5 March 24"), shortYear(QStringLiteral("5 March 24")));
        refused("en_US", QStringLiteral("March 5, 24"), shortYear(QStringLiteral("March 5, 24")));
        refused("en_GB", QStringLiteral("5 March 024"), shortYear(QStringLiteral("5 March 024")));
        refused("en_GB", QStringLiteral("5 March 0000"), outsideYears(QStringLiteral("5 March 0000")));
        refused("en_GB", QStringLiteral("5 March 10000"), outsideYears(QStringLiteral("5 March 10000")));
        refused("de_DE", QStringLiteral("1. Januar 99999999999999999999"),
                outsideYears(QStringLiteral("1. Januar 99999999999999999999")));
        refused("en_GB", QStringLiteral("5 March -2024"), notADate(QStringLiteral("5 March -2024")));
    }
    void writtenYears() { check(); }

    // What comes pasted from documents and e-mails: spaces of every kind, and the odd long text.
    void pastedText_data()
    {
        columns();
        taken("en_GB", QStringLiteral("  2024-03-05\n"), march5, true, "spaces and a line break around");
        taken("en_GB", QStringLiteral("5\u00A0March\u202F2024"), march5, false, "no-break spaces");
        taken("en_GB", QStringLiteral("\t5  March\r\n2024 "), march5, false, "tabs, runs and line breaks");
        taken("en_GB", QStringLiteral("\uFEFF05/03/2024"), march5, true, "byte order mark in front");
        refused("en_GB", QStringLiteral(" 5 \u00A0March\t 24\n"), shortYear(QStringLiteral("5 March 24")),
                "shown as cleaned up");
        refused("en_GB", QStringLiteral("2024\u201303\u201305"), notADate(QStringLiteral("2024\u201303\u201305")),
                "en dashes");

        const QString hundred = QStringLiteral("No date here ").leftJustified(100, u'x');
        QTest::newRow("100 characters shown whole") << "en_GB" << hundred << QDate() << false << notADate(hundred);
        const QString longer = hundred + u'x';
        QTest::newRow("101 characters shortened")
            << "en_GB" << longer << QDate() << false
            << notADate(QStringLiteral("No date here xxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026"));
        // 101 characters once the runs of spaces are one each.
        const QString spaced = QStringLiteral("5     March").leftJustified(105, u'y');
        QTest::newRow("long after the clean-up")
            << "en_GB" << spaced << QDate() << false
            << notADate(QStringLiteral("5 March").leftJustified(40, u'y') + u'\u2026');
        // The cut falls inside an emoji: the whole of it goes, not half.
        const QString emoji = QString(39, u'a') + QStringLiteral("\U0001F4C5").repeated(40);
        QTest::newRow("cut before a character of two halves")
            << "C" << emoji << QDate() << false << notADate(QString(39, u'a') + u'\u2026');
    }
    void pastedText() { check(); }

    // An e-mail's Date header and ISO 8601 date-times give the calendar date as written: a time
    // zone moves no date, however far it is from the desktop's.
    void dateTimes_data()
    {
        columns();
        for (const char *locale : {"en_GB", "en_US", "de_DE", "C"}) {
            taken(locale, QStringLiteral("Tue, 5 Mar 2024 10:15:00 +0000"), march5, true);
            taken(locale, QStringLiteral("2024-03-05T10:00:00Z"), march5, true);
            taken(locale, QStringLiteral("2024-03-05 10:00"), march5, true);
        }
        taken("en_GB", QStringLiteral("Tue, 5 Mar 2024 23:59:59 -0800 (PST)"), march5, true);
        taken("en_GB", QStringLiteral("Tue, 5 Mar 2024 00:00:01 GMT"), march5, true);
        taken("en_GB", QStringLiteral("5 Mar 2024 10:15 +0100"), march5, true);
        taken("en_GB", QStringLiteral("2024-03-05T23:30:00-05:00"), march5, true);
        taken("en_GB", QStringLiteral("2024-03-05T00:30:00+14:00"), march5, true);
        taken("en_GB", QStringLiteral("2024-03-05T10:00:00.123+01:00"), march5, true);
        taken("en_GB", QStringLiteral("2024-03-05T10:00"), march5, true);
        taken("en_GB", QStringLiteral("2024-03-05T10:00:60Z"), march5, true); // a leap second
        refused("en_GB", QStringLiteral("Mon, 5 Mar 2024 10:15:00 +0000"),
                doesNotAddUp(QStringLiteral("Mon, 5 Mar 2024 10:15:00 +0000"), "5 March 2024", "Tuesday"));
        refused("en_GB", QStringLiteral("2024-03-05T25:00:00Z"),
                noTime(QStringLiteral("2024-03-05T25:00:00Z"), QStringLiteral("25:00:00Z")));
        refused("en_GB", QStringLiteral("Tue, 5 Mar 2024 10:15:00 +2500"),
                noTime(QStringLiteral("Tue, 5 Mar 2024 10:15:00 +2500"), QStringLiteral("10:15:00 +2500")));
        refused("en_GB", QStringLiteral("2024-03-05T"), notADate(QStringLiteral("2024-03-05T")));
    }
    void dateTimes() { check(); }

    // A date with the time of a meeting or a sitting after it.
    void timesOfDay_data()
    {
        columns();
        taken("en_GB", QStringLiteral("5 March 2024 10:00"), march5, true);
        taken("en_GB", QStringLiteral("5 March 2024, 10:00"), march5, true);
        taken("en_GB", QStringLiteral("5 March 2024 at 10am"), march5, true);
        taken("en_US", QStringLiteral("March 5, 2024 at 10:30 p.m."), march5, true);
        taken("en_US", QStringLiteral("03/05/2024 9 AM"), march5, true);
        taken("de_DE", QStringLiteral("05.03.2024 10:00"), march5, true);
        refused("en_GB", QStringLiteral("5 March 2024 10:99"),
                noTime(QStringLiteral("5 March 2024 10:99"), QStringLiteral("10:99")));
        refused("en_GB", QStringLiteral("5 March 2024 at 13pm"),
                noTime(QStringLiteral("5 March 2024 at 13pm"), QStringLiteral("13pm")));
        refused("en_GB", QStringLiteral("5 March 2024 24:00"),
                noTime(QStringLiteral("5 March 2024 24:00"), QStringLiteral("24:00")));
    }
    void timesOfDay() { check(); }

    // The ways documents, e-mails and spreadsheets write a date, beyond the plain ones.
    void clerksForms_data()
    {
        columns();
        taken("en_GB", QStringLiteral("5th of March 2024"), march5, false);
        taken("en_GB", QStringLiteral("5 March 2024."), march5, false);
        taken("en_GB", QStringLiteral("5 March, 2024"), march5, false);
        taken("en_GB", QStringLiteral("5-Mar-2024"), march5, false);
        taken("en_US", QStringLiteral("05-mar-2024"), march5, false);
        taken("C", QStringLiteral("\uFF12\uFF10\uFF12\uFF14-\uFF10\uFF13-\uFF10\uFF15"), march5, true, "full-width");
        taken("C", QStringLiteral("\uFF12\uFF10\uFF12\uFF14\uFF0D\uFF10\uFF13\uFF0D\uFF10\uFF15"), march5, true,
              "full-width hyphens");
        taken("en_GB", QStringLiteral("\u0662\u0660\u0662\u0664-\u0660\u0663-\u0660\u0665"), march5, true,
              "Arabic-Indic");
        taken("en_GB", QStringLiteral("\u0665 March \u0662\u0660\u0662\u0664"), march5, false,
              "Arabic-Indic with a month name");
        taken("en_GB", QStringLiteral("\u0968\u0966\u0968\u096A-\u0966\u0969-\u0966\u096B"), march5, true,
              "Devanagari");
        refused("en_GB", QStringLiteral("\u06620\u06624-03-05"), notADate(QStringLiteral("\u06620\u06624-03-05")),
                "digits of two scripts in one number");
        refused("en_GB", QStringLiteral("5th of of March 2024"), notADate(QStringLiteral("5th of of March 2024")));
        refused("en_GB", QStringLiteral("5 of March 2024"), notADate(QStringLiteral("5 of March 2024")));
        refused("en_GB", QStringLiteral("5-Mar-24"), shortYear(QStringLiteral("5-Mar-24")));
    }
    void clerksForms() { check(); }

    // A date among other words, as a sentence from a document holds it: taken and said as read.
    // Two dates leave which is meant open.
    void amongWords_data()
    {
        columns();
        taken("en_GB", QStringLiteral("Laid before Parliament on 5 March 2024"), march5, true);
        taken("en_GB", QStringLiteral("The instrument (laid 5/3/2024) is in force"), march5, true);
        taken("en_US", QStringLiteral("Laid: March 5, 2024."), march5, true);
        taken("de_DE", QStringLiteral("Vorgelegt am 5. M\u00E4rz 2024 im Bundestag"), march5, true);
        taken("en_GB", QStringLiteral("\u201C5 March 2024\u201D"), march5, true);
        refused("en_GB", QStringLiteral("Laid on 31 February 2024"), notADate(QStringLiteral("31 February 2024")));
        refused("en_GB", QStringLiteral("Laid on 5 March 24"), shortYear(QStringLiteral("5 March 24")));
        refused("en_GB", QStringLiteral("Laid on 5 March 2024, made on 1 March 2024"),
                moreThanOne(QStringLiteral("Laid on 5 March 2024, made on 1 March 2024"),
                            quoted(QStringLiteral("5 March 2024")) + " and " + quoted(QStringLiteral("1 March 2024"))));
        refused("en_GB", QStringLiteral("SI 2024/123 of 5%2 March 2024"),
                notADate(QStringLiteral("SI 2024/123 of 5%2 March 2024")));
        refused("en_GB", QStringLiteral("v2024-03-05"), notADate(QStringLiteral("v2024-03-05")));
    }
    void amongWords() { check(); }

    void notDates_data()
    {
        columns();
        refused("en_GB", QString(), notADate(QString()), "empty");
        refused("en_GB", QStringLiteral(" \t\n"), notADate(QString()), "only spaces");
        refused("en_GB", QStringLiteral("hello"), notADate(QStringLiteral("hello")));
        refused("de_DE", QStringLiteral("heute"), notADate(QStringLiteral("heute")));
        refused("en_GB", QStringLiteral("2024"), notADate(QStringLiteral("2024")));
        refused("en_GB", QStringLiteral("5/3"), notADate(QStringLiteral("5/3")));
        refused("en_GB", QStringLiteral("5 March 2024 6 March 2024"),
                moreThanOne(QStringLiteral("5 March 2024 6 March 2024"),
                            quoted(QStringLiteral("5 March 2024")) + " and " + quoted(QStringLiteral("6 March 2024"))));
        refused("en_GB", QStringLiteral("from 5 March 2024 to 6/3/2024, or 2024-03-07"),
                moreThanOne(QStringLiteral("from 5 March 2024 to 6/3/2024, or 2024-03-07"),
                            quoted(QStringLiteral("5 March 2024")) + ", " + quoted(QStringLiteral("6/3/2024")) + " and "
                                + quoted(QStringLiteral("2024-03-07"))));
        refused("en_GB", QStringLiteral("%2 March 2024"), notADate(QStringLiteral("%2 March 2024")));
    }
    void notDates() { check(); }
};

QTEST_APPLESS_MAIN(TestTypedDate)
#include "tst_typeddate.moc"
