#include "TypedDate.h"

#include "OutsideText.h"
#include "SpokenDate.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace TypedDate {

namespace {

// A pasted paragraph may hold a date among its words; a longer text is a paste of something else.
constexpr qsizetype longestText = 1000;

// The order a desktop writes a numeric date in; the C locale gives none.
enum class Order { none, dayMonthYear, monthDayYear, yearMonthDay };

// A piece of the text: a number (its digits, of any script, as ASCII), a word (composed and
// case-folded), one other character, or a space; with where it stands in the text.
struct Token
{
    enum Kind { number, word, mark, space };
    Kind kind;
    QString text;
    qsizetype from;
    qsizetype to;
};

using Tokens = QList<Token>;

// Folded names to their month or weekday number; 0 for a name two of them share.
struct Names
{
    QHash<QString, int> months;
    QHash<QString, int> weekdays;
};

// A time of day written after a date, still as written; it is checked, then set aside.
struct TimeOfDay
{
    QString hour;
    QString minute;
    QString second;
    bool meridiem = false; // "am" or "pm" after it
    QString offsetHours; // of a numeric time zone, "+01:00" or "-0500"
    QString offsetMinutes;
};

// What a stretch of tokens holds: a date written in numbers (three numbers and a separator) or in
// words (the parts of "Tue, 5 Mar 2024" or "March 5th, 2024"), perhaps with a time after it.
struct Shape
{
    qsizetype begin = 0;
    qsizetype end = 0; // past the date and its time
    bool numeric = false;
    QStringList numbers; // numeric: the three numbers in the order written
    QString separator;
    QString day; // written: the parts as written
    QString suffix; // an English ordinal's "st", "nd", "rd" or "th"
    int month = 0;
    QString year;
    int weekday = 0; // 1 = Monday, 0 when none is written
    std::optional<TimeOfDay> time;
    qsizetype timeBegin = 0;
};

Reading taken(QDate date, bool sayHowRead)
{
    Reading reading;
    reading.date = date;
    reading.sayHowRead = sayHowRead;
    return reading;
}

Reading refused(const QString &sentence)
{
    Reading reading;
    reading.refusal = sentence;
    return reading;
}

QString notADate(const QString &quoted)
{
    return QStringLiteral("%1 is not a date. Type it as 2024-03-05 or 5 March 2024.").arg(quoted);
}

QString orderWords(Order order)
{
    switch (order) {
    case Order::dayMonthYear:
        return QStringLiteral("day/month/year");
    case Order::monthDayYear:
        return QStringLiteral("month/day/year");
    case Order::yearMonthDay:
        return QStringLiteral("year/month/day");
    case Order::none:
        break;
    }
    return QString();
}

QString notInOrder(const QString &quoted, Order order)
{
    return QStringLiteral("%1 is not a date in the order %2. Type it as 2024-03-05 or 5 March 2024.")
        .arg(quoted, orderWords(order));
}

// Full-width forms, as East Asian input and some documents write Latin letters, digits and marks.
QChar narrowed(QChar c)
{
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
        return QChar(char16_t(c.unicode() - 0xFEE0));
    return c;
}

// The code point at i and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(const QString &text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(text.at(i), text.at(i + 1)), 2};
    return {narrowed(text.at(i)).unicode(), 1};
}

// Words run over letters and the marks that combine with them (the vowel signs of many scripts).
bool isWordCharacter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

Tokens tokensOf(const QString &shown)
{
    Tokens tokens;
    qsizetype i = 0;
    while (i < shown.size()) {
        const QChar c = narrowed(shown.at(i));
        if (c == u' ') {
            tokens.append(Token{Token::space, QString(), i, i + 1});
            ++i;
        } else if (c.category() == QChar::Number_DecimalDigit) {
            // One number is written in one script: ٢0 is no number anyone writes.
            const int zero = c.unicode() - c.digitValue();
            QString digits;
            qsizetype end = i;
            for (; end < shown.size(); ++end) {
                const QChar digit = narrowed(shown.at(end));
                if (digit.category() != QChar::Number_DecimalDigit || digit.unicode() - digit.digitValue() != zero)
                    break;
                digits.append(QChar(u'0' + digit.digitValue()));
            }
            tokens.append(Token{Token::number, digits, i, end});
            i = end;
        } else if (isWordCharacter(codePointAt(shown, i).first)) {
            QString word;
            qsizetype end = i;
            while (end < shown.size()) {
                const auto [code, units] = codePointAt(shown, end);
                if (!isWordCharacter(code))
                    break;
                word.append(QString::fromUcs4(&code, 1));
                end += units;
            }
            tokens.append(Token{Token::word, word.normalized(QString::NormalizationForm_C).toCaseFolded(), i, end});
            i = end;
        } else {
            const auto [code, units] = codePointAt(shown, i);
            tokens.append(Token{Token::mark, QString::fromUcs4(&code, 1), i, i + units});
            i += units;
        }
    }
    return tokens;
}

// Reads the tokens front to back; every step either takes what it expects or takes nothing.
class Cursor
{
public:
    Cursor(const Tokens &tokens, qsizetype at)
        : m_tokens(tokens)
        , m_at(at)
    {
    }

    qsizetype at() const { return m_at; }
    void moveTo(qsizetype at) { m_at = at; }
    bool atEnd() const { return m_at == m_tokens.size(); }
    bool isNext(Token::Kind kind) const { return !atEnd() && m_tokens.at(m_at).kind == kind; }

    bool takeMark(QChar mark) { return take(Token::mark, QString(mark)); }
    bool takeSpace() { return take(Token::space, QString()); }
    bool takeWord(const QString &word) { return take(Token::word, word); }

    // The digits of a number, or nothing.
    QString takeNumber()
    {
        if (!isNext(Token::number))
            return QString();
        return m_tokens.at(m_at++).text;
    }

    // A name the table knows as exactly one month or weekday, with an abbreviation's optional '.'.
    int takeName(const QHash<QString, int> &names)
    {
        if (!isNext(Token::word))
            return 0;
        const int number = names.value(m_tokens.at(m_at).text, 0);
        if (number == 0)
            return 0;
        ++m_at;
        takeMark(u'.');
        return number;
    }

    // "st", "nd", "rd" or "th" written straight after the day.
    QString takeOrdinalSuffix()
    {
        if (!isNext(Token::word))
            return QString();
        const QString &word = m_tokens.at(m_at).text;
        if (word != u"st" && word != u"nd" && word != u"rd" && word != u"th")
            return QString();
        ++m_at;
        return word;
    }

    // One of the marks given, or nothing.
    QString takeMarkOf(const QString &marks)
    {
        if (!isNext(Token::mark) || m_tokens.at(m_at).text.size() != 1 || !marks.contains(m_tokens.at(m_at).text))
            return QString();
        return m_tokens.at(m_at++).text;
    }

private:
    bool take(Token::Kind kind, const QString &text)
    {
        if (!isNext(kind) || m_tokens.at(m_at).text != text)
            return false;
        ++m_at;
        return true;
    }

    const Tokens &m_tokens;
    qsizetype m_at;
};

// The mark between the numbers of the desktop's short date form: '/' in 5/3/2024, '.' in 05.03.2024.
QChar separatorOf(const QLocale &desktop)
{
    for (const QChar c : desktop.dateFormat(QLocale::ShortFormat)) {
        if (c == u'/' || c == u'.' || c == u'-')
            return c;
    }
    return {};
}

Order orderOf(const QLocale &desktop)
{
    if (desktop.language() == QLocale::C)
        return Order::none;
    const QString format = desktop.dateFormat(QLocale::ShortFormat);
    qsizetype day = -1;
    qsizetype month = -1;
    qsizetype year = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted; // quoted text is written as it stands, whatever its letters
        else if (quoted)
            continue;
        else if (c == u'd' && day < 0)
            day = i;
        else if (c == u'M' && month < 0)
            month = i;
        else if (c == u'y' && year < 0)
            year = i;
    }
    if (day < 0 || month < 0 || year < 0)
        return Order::none;
    if (day < month && month < year)
        return Order::dayMonthYear;
    if (month < day && day < year)
        return Order::monthDayYear;
    if (year < month && month < day)
        return Order::yearMonthDay;
    return Order::none;
}

// Names are compared composed and case-folded, an abbreviation's '.' dropped ("Sept." as "sept").
QString keyOf(const QString &name)
{
    QString key = name.normalized(QString::NormalizationForm_C).toCaseFolded();
    if (key.endsWith(u'.'))
        key.chop(1);
    return key;
}

void addName(QHash<QString, int> &names, const QString &name, int number)
{
    const QString key = keyOf(name);
    if (key.isEmpty())
        return;
    const auto known = names.find(key);
    if (known == names.end())
        names.insert(key, number);
    else if (*known != number)
        *known = 0; // a name two months or two weekdays share says neither
}

Names namesFor(const QLocale &desktop)
{
    Names names;
    const std::initializer_list<QLocale> languages = {QLocale(QLocale::English, QLocale::UnitedStates), desktop};
    for (const QLocale &locale : languages) {
        for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (int month = 1; month <= 12; ++month) {
                addName(names.months, locale.monthName(month, format), month);
                addName(names.months, locale.standaloneMonthName(month, format), month);
            }
            for (int weekday = 1; weekday <= 7; ++weekday) {
                addName(names.weekdays, locale.dayName(weekday, format), weekday);
                addName(names.weekdays, locale.standaloneDayName(weekday, format), weekday);
            }
        }
    }
    // English abbreviations people write that the locale data leaves out.
    addName(names.months, QStringLiteral("Sept"), 9);
    addName(names.weekdays, QStringLiteral("Tues"), 2);
    addName(names.weekdays, QStringLiteral("Thur"), 4);
    addName(names.weekdays, QStringLiteral("Thurs"), 4);
    return names;
}

// A date starts the text, or follows a space or an opening bracket or quote: "%2 March" or
// "v2024-03-05" is something else.
bool startsFree(const Tokens &tokens, qsizetype begin)
{
    static const QString opening = QStringLiteral("([{\"'\u201C\u2018\u00AB<");
    return begin == 0 || tokens.at(begin - 1).kind == Token::space
        || (tokens.at(begin - 1).kind == Token::mark && opening.contains(tokens.at(begin - 1).text));
}

// And it ends the text, or a space or a closing mark follows it.
bool endsFree(const Tokens &tokens, qsizetype end)
{
    static const QString closing = QStringLiteral(")]}\"'\u201D\u2019\u00BB>,.;:!?");
    return end == tokens.size() || tokens.at(end).kind == Token::space
        || (tokens.at(end).kind == Token::mark && closing.contains(tokens.at(end).text));
}

// A zone's letters, as e-mails and documents write them after a time.
bool takeZoneName(Cursor &cursor)
{
    static const char *const zones[] = {"z",   "ut",  "utc", "gmt", "bst", "cet", "cest", "est",
                                        "edt", "cst", "cdt", "mst", "mdt", "pst", "pdt"};
    for (const char *zone : zones) {
        if (cursor.takeWord(QLatin1String(zone)))
            return true;
    }
    return false;
}

// A numeric time zone: "+01:00", "-0500", "+01".
bool takeOffset(Cursor &cursor, TimeOfDay &time)
{
    if (cursor.takeMarkOf(QStringLiteral("+-\u2212")).isEmpty())
        return false;
    const QString offset = cursor.takeNumber();
    if (offset.size() == 4) {
        time.offsetHours = offset.left(2);
        time.offsetMinutes = offset.mid(2);
        return true;
    }
    if (offset.size() != 2)
        return false;
    time.offsetHours = offset;
    const qsizetype beforeColon = cursor.at();
    if (cursor.takeMark(u':')) {
        time.offsetMinutes = cursor.takeNumber();
        if (time.offsetMinutes.size() != 2) {
            time.offsetMinutes.clear();
            cursor.moveTo(beforeColon);
        }
    }
    return true;
}

// A time zone after a time: "Z" written against it, "+01:00", "-0500", or a zone's letters
// ("GMT", "UTC"), with an e-mail's comment "(UTC)" after any of them.
void takeTimeZone(Cursor &cursor, TimeOfDay &time)
{
    if (cursor.takeWord(QStringLiteral("z")))
        return;
    const qsizetype start = cursor.at();
    cursor.takeSpace();
    const qsizetype zoneStart = cursor.at();
    if (!takeOffset(cursor, time)) {
        time.offsetHours.clear();
        time.offsetMinutes.clear();
        cursor.moveTo(zoneStart);
        if (!takeZoneName(cursor)) {
            cursor.moveTo(start);
            return;
        }
    }
    const qsizetype beforeComment = cursor.at();
    cursor.takeSpace();
    if (!(cursor.takeMark(u'(') && takeZoneName(cursor) && cursor.takeMark(u')')))
        cursor.moveTo(beforeComment);
}

// "10:00", "10:15:00.250", "10am", "10:30 p.m.", with a time zone after it. Nothing is taken unless
// a time is plainly written: an hour alone needs its "am" or "pm".
std::optional<TimeOfDay> timeOfDay(Cursor &cursor)
{
    const qsizetype start = cursor.at();
    TimeOfDay time;
    time.hour = cursor.takeNumber();
    if (time.hour.isEmpty())
        return std::nullopt;
    const qsizetype beforeMinutes = cursor.at();
    if (cursor.takeMark(u':')) {
        time.minute = cursor.takeNumber();
        if (time.minute.isEmpty()) {
            cursor.moveTo(start);
            return std::nullopt;
        }
        const qsizetype beforeSeconds = cursor.at();
        if (cursor.takeMark(u':')) {
            time.second = cursor.takeNumber();
            if (time.second.isEmpty()) {
                cursor.moveTo(beforeSeconds);
            } else {
                const qsizetype beforeFraction = cursor.at();
                if (cursor.takeMarkOf(QStringLiteral(".,")).isEmpty() || cursor.takeNumber().isEmpty())
                    cursor.moveTo(beforeFraction);
            }
        }
    } else {
        cursor.moveTo(beforeMinutes);
    }
    const qsizetype beforeMeridiem = cursor.at();
    cursor.takeSpace();
    time.meridiem = cursor.takeWord(QStringLiteral("am")) || cursor.takeWord(QStringLiteral("pm"));
    for (const char *letter : {"a", "p"}) {
        const qsizetype at = cursor.at();
        if (!time.meridiem && cursor.takeWord(QLatin1String(letter))) {
            if (cursor.takeMark(u'.') && cursor.takeWord(QStringLiteral("m")) && cursor.takeMark(u'.'))
                time.meridiem = true;
            else
                cursor.moveTo(at);
        }
    }
    if (!time.meridiem)
        cursor.moveTo(beforeMeridiem);
    if (time.minute.isEmpty() && !time.meridiem) {
        cursor.moveTo(start);
        return std::nullopt;
    }
    takeTimeZone(cursor, time);
    return time;
}

bool isTimeOfDay(const TimeOfDay &time)
{
    const int hour = time.hour.toInt();
    const bool hourFits = time.hour.size() <= 2 && (time.meridiem ? hour >= 1 && hour <= 12 : hour <= 23);
    const bool minuteFits = time.minute.isEmpty() || (time.minute.size() == 2 && time.minute.toInt() <= 59);
    // A leap second is written :60.
    const bool secondFits = time.second.isEmpty() || (time.second.size() == 2 && time.second.toInt() <= 60);
    const bool offsetFits = time.offsetHours.isEmpty()
        || (time.offsetHours.toInt() <= 23 && (time.offsetMinutes.isEmpty() || time.offsetMinutes.toInt() <= 59));
    return hourFits && minuteFits && secondFits && offsetFits;
}

// After a date: "T10:00Z" against an ISO date, or ", 10:00", " at 10am".
void takeTime(Cursor &cursor, Shape &shape, bool iso)
{
    const qsizetype dateEnd = cursor.at();
    // "T10" folds to a word "t" before the number.
    const bool joined = iso && cursor.takeWord(QStringLiteral("t"));
    if (!joined) {
        cursor.takeMark(u',');
        const bool spaced = cursor.takeSpace();
        const qsizetype afterSpace = cursor.at();
        if (spaced && !(cursor.takeWord(QStringLiteral("at")) && cursor.takeSpace()))
            cursor.moveTo(afterSpace);
        if (!spaced) {
            cursor.moveTo(dateEnd);
            return;
        }
    }
    shape.timeBegin = cursor.at();
    shape.time = timeOfDay(cursor);
    if (!shape.time)
        cursor.moveTo(dateEnd);
}

// Three numbers with the same separator twice: 2024-03-05, 5/3/2024, 05.03.2024.
std::optional<Shape> numericShape(const Tokens &tokens, qsizetype begin)
{
    Cursor cursor(tokens, begin);
    Shape shape;
    shape.begin = begin;
    shape.numeric = true;
    const QString first = cursor.takeNumber();
    shape.separator = cursor.takeMarkOf(QStringLiteral("/.-"));
    const QString second = cursor.takeNumber();
    const bool sameAgain = !shape.separator.isEmpty() && cursor.takeMark(shape.separator.at(0));
    const QString third = cursor.takeNumber();
    if (first.isEmpty() || shape.separator.isEmpty() || second.isEmpty() || !sameAgain || third.isEmpty())
        return std::nullopt;
    shape.numbers = {first, second, third};
    takeTime(cursor, shape, first.size() > 2 && shape.separator == u"-");
    shape.end = cursor.at();
    return shape;
}

// "5 March 2024", "5. Okt. 2024", "5th of March 2024", "5-Mar-2024", "March 5, 2024", "5 March,
// 2024", with or without a weekday in front ("Tue, 5 Mar 2024", "Samstag, 5. Okt. 2024").
std::optional<Shape> writtenShape(const Tokens &tokens, qsizetype begin, bool weekdayInFront, const Names &names)
{
    Cursor cursor(tokens, begin);
    Shape shape;
    shape.begin = begin;
    if (weekdayInFront) {
        shape.weekday = cursor.takeName(names.weekdays);
        if (shape.weekday == 0)
            return std::nullopt;
        cursor.takeMark(u',');
        if (!cursor.takeSpace())
            return std::nullopt;
    }
    shape.day = cursor.takeNumber();
    if (!shape.day.isEmpty()) {
        shape.suffix = cursor.takeOrdinalSuffix();
        if (shape.suffix.isEmpty())
            cursor.takeMark(u'.');
        // A spreadsheet's 5-Mar-2024 joins all three with hyphens.
        const bool hyphens = cursor.takeMark(u'-');
        if (!hyphens) {
            if (!cursor.takeSpace())
                return std::nullopt;
            if (!shape.suffix.isEmpty() && cursor.takeWord(QStringLiteral("of")) && !cursor.takeSpace())
                return std::nullopt;
        }
        shape.month = cursor.takeName(names.months);
        if (shape.month == 0)
            return std::nullopt;
        if (hyphens) {
            if (!cursor.takeMark(u'-'))
                return std::nullopt;
        } else {
            cursor.takeMark(u',');
            if (!cursor.takeSpace())
                return std::nullopt;
        }
    } else {
        shape.month = cursor.takeName(names.months);
        if (shape.month == 0 || !cursor.takeSpace())
            return std::nullopt;
        shape.day = cursor.takeNumber();
        if (shape.day.isEmpty())
            return std::nullopt;
        shape.suffix = cursor.takeOrdinalSuffix();
        cursor.takeMark(u',');
        if (!cursor.takeSpace())
            return std::nullopt;
    }
    shape.year = cursor.takeNumber();
    if (shape.year.isEmpty())
        return std::nullopt;
    takeTime(cursor, shape, false);
    shape.end = cursor.at();
    return shape;
}

// A year is written in four digits, 0001 to 9999; a shorter one leaves the century to a guess.
std::optional<Reading> yearRefusal(const QString &year, const QString &quoted)
{
    if (year.size() < 4)
        return refused(
            QStringLiteral("%1 has no four-digit year. Type the year in full, as in 5 March 2024.").arg(quoted));
    if (year.size() > 4 || year == u"0000")
        return refused(QStringLiteral("%1 is outside the years 1 to 9999.").arg(quoted));
    return std::nullopt;
}

Reading numericReading(const Shape &shape, const QLocale &desktop, const QString &quoted)
{
    // The desktop's order holds for its own way of writing dates only: 05.03.2024 on an American
    // desktop comes from elsewhere, most likely where the day comes first, and is read as if no
    // order were known.
    const Order order = shape.separator == QString(separatorOf(desktop)) ? orderOf(desktop) : Order::none;
    const QString &first = shape.numbers.at(0);
    const QString &second = shape.numbers.at(1);
    const QString &third = shape.numbers.at(2);
    const bool yearFirst = first.size() > 2;
    const bool yearLast = third.size() > 2;
    if (!yearFirst && !yearLast)
        return *yearRefusal(third, quoted); // 5/3/24: the year is short whichever end it is at
    if ((yearFirst && yearLast) || second.size() > 2)
        return refused(notADate(quoted));
    const QString &year = yearFirst ? first : third;
    if (const std::optional<Reading> refusal = yearRefusal(year, quoted))
        return *refusal;

    if (yearFirst) {
        // No one writes the day before the month after a year in front: year first is read so on
        // every desktop, whatever the separator.
        const QDate date(year.toInt(), second.toInt(), third.toInt());
        return date.isValid() ? taken(date, true) : refused(notADate(quoted));
    }

    const QDate dayFirst(year.toInt(), second.toInt(), first.toInt());
    const QDate monthFirst(year.toInt(), first.toInt(), second.toInt());
    switch (order) {
    case Order::dayMonthYear:
        if (dayFirst.isValid())
            return taken(dayFirst, true);
        return refused(monthFirst.isValid() ? notInOrder(quoted, order) : notADate(quoted));
    case Order::monthDayYear:
        if (monthFirst.isValid())
            return taken(monthFirst, true);
        return refused(dayFirst.isValid() ? notInOrder(quoted, order) : notADate(quoted));
    case Order::yearMonthDay:
        return refused(dayFirst.isValid() || monthFirst.isValid() ? notInOrder(quoted, order) : notADate(quoted));
    case Order::none:
        break;
    }
    // No order to go by: taken only when just one reading is a date, or both are the same one.
    if (dayFirst.isValid() && monthFirst.isValid() && dayFirst != monthFirst)
        return refused(QStringLiteral("%1 could be %2 or %3. Type it as 2024-03-05 or 5 March 2024.")
                           .arg(quoted, SpokenDate::dayMonthYear(dayFirst), SpokenDate::dayMonthYear(monthFirst)));
    if (dayFirst.isValid())
        return taken(dayFirst, true);
    if (monthFirst.isValid())
        return taken(monthFirst, true);
    return refused(notADate(quoted));
}

QString ordinalSuffix(int day)
{
    if (day % 100 >= 11 && day % 100 <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

Reading writtenReading(const Shape &shape, const QString &quoted)
{
    if (shape.day.size() > 2 || (!shape.suffix.isEmpty() && shape.suffix != ordinalSuffix(shape.day.toInt())))
        return refused(notADate(quoted));
    if (const std::optional<Reading> refusal = yearRefusal(shape.year, quoted))
        return *refusal;
    const QDate date(shape.year.toInt(), shape.month, shape.day.toInt());
    if (!date.isValid())
        return refused(notADate(quoted));
    // A weekday that does not fit means a slip in the day, the month, the year or the weekday:
    // which one is not ours to guess.
    if (shape.weekday != 0 && shape.weekday != date.dayOfWeek())
        return refused(QStringLiteral("%1 does not add up: %2 is a %3. Check the date and type it again.")
                           .arg(quoted, SpokenDate::dayMonthYear(date), SpokenDate::weekday(date)));
    return taken(date, shape.time.has_value());
}

// The tokens' text as written.
QString textOf(const QString &shown, const Tokens &tokens, qsizetype begin, qsizetype end)
{
    return shown.mid(tokens.at(begin).from, tokens.at(end - 1).to - tokens.at(begin).from);
}

// What a date found in the text reads as; `quoted` is how a refusal names it.
Reading readingOf(const Shape &shape, const QString &shown, const Tokens &tokens, const QLocale &desktop,
                  const QString &quoted)
{
    if (shape.time && !isTimeOfDay(*shape.time))
        return refused(QStringLiteral("%1 has %2 for a time of day, which is no time. Type the date alone, as in "
                                      "5 March 2024.")
                           .arg(quoted, OutsideText::quoted(textOf(shown, tokens, shape.timeBegin, shape.end))));
    return shape.numeric ? numericReading(shape, desktop, quoted) : writtenReading(shape, quoted);
}

// The longest date that starts at this token and stands alone; where a word can be read both as
// a weekday and as a month ("mar" is March in English and Tuesday in Spanish), each way is tried
// and a stretch read both ways is no date.
std::optional<Shape> shapeAt(const Tokens &tokens, qsizetype begin, const Names &names, bool &twoWays)
{
    QList<Shape> shapes;
    if (const std::optional<Shape> numeric = numericShape(tokens, begin))
        shapes.append(*numeric);
    for (const bool weekdayInFront : {true, false}) {
        if (const std::optional<Shape> written = writtenShape(tokens, begin, weekdayInFront, names))
            shapes.append(*written);
    }
    std::optional<Shape> longest;
    twoWays = false;
    for (const Shape &shape : shapes) {
        if (!endsFree(tokens, shape.end))
            continue;
        if (longest && longest->end == shape.end)
            twoWays = true;
        if (!longest || shape.end > longest->end)
            longest = shape;
    }
    return longest;
}

// Whether a year, or a day and a year, follow: then the text was no partial date but a wrong one.
bool numberFollows(Cursor cursor)
{
    cursor.takeMark(u',');
    if (!cursor.takeSpace())
        return false;
    cursor.takeMarkOf(QStringLiteral("+-\u2212"));
    return !cursor.takeNumber().isEmpty();
}

// What a text that holds no whole date lacks: "March 2024" a day, "5 March" a year.
std::optional<Reading> partialRefusal(const Tokens &tokens, const Names &names, const QString &quoted)
{
    const QString noYear = QStringLiteral("%1 has no year. Type the whole date, as in 5 March 2024.").arg(quoted);
    const QString noDay = QStringLiteral("%1 has no day. Type the whole date, as in 5 March 2024.").arg(quoted);
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if (!startsFree(tokens, at))
            continue;
        Cursor cursor(tokens, at);
        const QString day = cursor.takeNumber();
        if (!day.isEmpty()) {
            if (day.size() > 2)
                continue;
            if (cursor.takeOrdinalSuffix().isEmpty())
                cursor.takeMark(u'.');
            if (cursor.takeSpace() && (!cursor.takeWord(QStringLiteral("of")) || cursor.takeSpace())
                && cursor.takeName(names.months) != 0 && endsFree(tokens, cursor.at()) && !numberFollows(cursor))
                return refused(noYear);
            continue;
        }
        // A month after a day, however it is written, is that day's: "5 th March 2024" has a day.
        const bool afterDay = at >= 2 && tokens.at(at - 1).kind == Token::space
            && (tokens.at(at - 2).kind == Token::number || tokens.at(at - 2).kind == Token::mark
                || tokens.at(at - 2).text == u"of" || !Cursor(tokens, at - 2).takeOrdinalSuffix().isEmpty());
        if (afterDay || cursor.takeName(names.months) == 0 || !cursor.takeSpace())
            continue;
        const QString number = cursor.takeNumber();
        if (!endsFree(tokens, cursor.at()))
            continue;
        if (number.size() == 4)
            return refused(noDay);
        if (!number.isEmpty() && number.size() <= 2 && !numberFollows(cursor))
            return refused(noYear);
    }
    return std::nullopt;
}

// Spaces and a sentence's full stop around a date leave it standing alone.
bool onlyTheDate(const Tokens &tokens, const Shape &shape)
{
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if (at >= shape.begin && at < shape.end)
            continue;
        const bool stop = at == shape.end && tokens.at(at).kind == Token::mark && tokens.at(at).text == u".";
        if (tokens.at(at).kind != Token::space && !stop)
            return false;
    }
    return true;
}

QString listed(const QStringList &items)
{
    if (items.size() <= 2)
        return items.join(QStringLiteral(" and "));
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace

QDate earliest()
{
    return QDate(1, 1, 1);
}

QDate latest()
{
    return QDate(9999, 12, 31);
}

Reading read(const QString &text, const QLocale &desktop)
{
    const QString shown = OutsideText::cleaned(text);
    const QString quoted = OutsideText::quoted(shown);
    if (shown.size() > longestText)
        return refused(notADate(quoted));
    const Tokens tokens = tokensOf(shown);
    const Names names = namesFor(desktop);

    QList<Shape> found;
    bool twoWays = false;
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if ((tokens.at(at).kind != Token::number && tokens.at(at).kind != Token::word) || !startsFree(tokens, at))
            continue;
        bool readTwoWays = false;
        if (const std::optional<Shape> shape = shapeAt(tokens, at, names, readTwoWays)) {
            found.append(*shape);
            twoWays = twoWays || readTwoWays;
            at = shape->end - 1;
        }
    }

    if (found.isEmpty())
        return partialRefusal(tokens, names, quoted).value_or(refused(notADate(quoted)));
    if (found.size() > 1) {
        QStringList dates;
        for (const Shape &shape : found)
            dates.append(OutsideText::quoted(textOf(shown, tokens, shape.begin, shape.end)));
        return refused(QStringLiteral("%1 holds more than one date: %2. Type or paste only the one meant.")
                           .arg(quoted, listed(dates)));
    }
    const Shape &date = found.first();
    if (twoWays)
        return refused(notADate(quoted));
    if (onlyTheDate(tokens, date))
        return readingOf(date, shown, tokens, desktop, quoted);
    // Among other words the date is named by itself, and said as read once it is taken.
    Reading reading =
        readingOf(date, shown, tokens, desktop, OutsideText::quoted(textOf(shown, tokens, date.begin, date.end)));
    reading.sayHowRead = reading.date.isValid();
    return reading;
}

} // namespace TypedDate
