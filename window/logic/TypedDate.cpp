#include "TypedDate.h"

#include "SpokenDate.h"

#include <QHash>
#include <QList>

#include <initializer_list>
#include <optional>

namespace TypedDate {

namespace {

// A date takes at most a few dozen characters; a longer text is a paste of something else, and
// its refusal shows only its start so that the note stays short.
constexpr qsizetype longestText = 100;
constexpr qsizetype shownStart = 40;

// The order a desktop writes a numeric date in; the C locale gives none.
enum class Order { none, dayMonthYear, monthDayYear, yearMonthDay };

struct Token
{
    enum Kind { number, word, mark, space };
    Kind kind;
    QString text;
};

using Tokens = QList<Token>;

// The parts of "5 March 2024" or "Tuesday, March 5th, 2024", still as written.
struct Written
{
    QString day;
    QString suffix; // an English ordinal's "st", "nd", "rd" or "th"
    int month = 0;
    QString year;
    int weekday = 0; // 1 = Monday, 0 when none is written
};

// Folded names to their month or weekday number; 0 for a name two of them share.
struct Names
{
    QHash<QString, int> months;
    QHash<QString, int> weekdays;
};

Reading taken(QDate date, bool numeric)
{
    Reading reading;
    reading.date = date;
    reading.numeric = numeric;
    return reading;
}

Reading refused(const QString &sentence)
{
    Reading reading;
    reading.refusal = sentence;
    return reading;
}

QString notADate(const QString &shown)
{
    return QStringLiteral("\u201C%1\u201D is not a date. Type it as 2024-03-05 or 5 March 2024.").arg(shown);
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

QString notInOrder(const QString &shown, Order order)
{
    return QStringLiteral("\u201C%1\u201D is not a date in the order %2. Type it as 2024-03-05 or 5 March 2024.")
        .arg(shown, orderWords(order));
}

// Pasted text brings tabs, line breaks, no-break spaces and invisible direction or joining marks
// from documents and e-mails; none of them changes the date meant.
QString cleaned(const QString &text)
{
    QString visible;
    visible.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Format)
            visible.append(c);
    }
    return visible.simplified();
}

QString shortened(const QString &shown)
{
    qsizetype length = shownStart;
    if (shown.at(length - 1).isHighSurrogate())
        --length; // half a character would show as a box
    return shown.left(length) + u'\u2026';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Words run over letters and the marks that combine with them (the vowel signs of many scripts).
bool isWordCharacter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

// Numbers, words, the marks a date is written with and spaces; nothing when the text holds any
// other character (a colon, a bracket, a digit of another script), since no date is written so.
std::optional<Tokens> tokensOf(const QString &shown)
{
    const QString text = shown.normalized(QString::NormalizationForm_C).toCaseFolded();
    Tokens tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u' ') {
            tokens.append(Token{Token::space, QString()});
            ++i;
        } else if (c == u',' || c == u'.' || c == u'/' || c == u'-') {
            tokens.append(Token{Token::mark, QString(c)});
            ++i;
        } else if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < text.size() && isAsciiDigit(text.at(end)))
                ++end;
            tokens.append(Token{Token::number, text.mid(i, end - i)});
            i = end;
        } else {
            qsizetype end = i;
            while (end < text.size()) {
                char32_t code = text.at(end).unicode();
                qsizetype units = 1;
                if (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) {
                    code = QChar::surrogateToUcs4(text.at(end), text.at(end + 1));
                    units = 2;
                }
                if (!isWordCharacter(code))
                    break;
                end += units;
            }
            if (end == i)
                return std::nullopt;
            tokens.append(Token{Token::word, text.mid(i, end - i)});
            i = end;
        }
    }
    return tokens;
}

// Reads the tokens front to back; every step either takes what it expects or takes nothing.
class Cursor
{
public:
    explicit Cursor(const Tokens &tokens)
        : m_tokens(tokens)
    {
    }

    bool atEnd() const { return m_at == m_tokens.size(); }

    bool takeMark(QChar mark) { return take(Token::mark, QString(mark)); }
    bool takeSpace() { return take(Token::space, QString()); }

    // The digits of a number, or nothing.
    QString takeNumber()
    {
        if (atEnd() || m_tokens.at(m_at).kind != Token::number)
            return QString();
        return m_tokens.at(m_at++).text;
    }

    // A name the table knows as exactly one month or weekday, with an abbreviation's optional '.'.
    int takeName(const QHash<QString, int> &names)
    {
        if (atEnd() || m_tokens.at(m_at).kind != Token::word)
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
        if (atEnd() || m_tokens.at(m_at).kind != Token::word)
            return QString();
        const QString &word = m_tokens.at(m_at).text;
        if (word != u"st" && word != u"nd" && word != u"rd" && word != u"th")
            return QString();
        ++m_at;
        return word;
    }

private:
    bool take(Token::Kind kind, const QString &text)
    {
        if (atEnd() || m_tokens.at(m_at).kind != kind || m_tokens.at(m_at).text != text)
            return false;
        ++m_at;
        return true;
    }

    const Tokens &m_tokens;
    qsizetype m_at = 0;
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

// A year is written in four digits, 0001 to 9999; a shorter one leaves the century to a guess.
std::optional<Reading> yearRefusal(const QString &year, const QString &shown)
{
    if (year.size() < 4)
        return refused(
            QStringLiteral("\u201C%1\u201D has no four-digit year. Type the year in full, as in 5 March 2024.")
                .arg(shown));
    if (year.size() > 4 || year == u"0000")
        return refused(QStringLiteral("\u201C%1\u201D is outside the years 1 to 9999.").arg(shown));
    return std::nullopt;
}

// Three numbers with the same separator twice, and nothing else: 2024-03-05, 5/3/2024, 05.03.2024.
std::optional<Reading> numericReading(const Tokens &tokens, const QLocale &desktop, const QString &shown)
{
    if (tokens.size() != 5 || tokens.at(0).kind != Token::number || tokens.at(1).kind != Token::mark
        || tokens.at(2).kind != Token::number || tokens.at(3).kind != Token::mark || tokens.at(4).kind != Token::number
        || tokens.at(1).text != tokens.at(3).text || tokens.at(1).text == u",")
        return std::nullopt;
    // The desktop's order holds for its own way of writing dates only: 05.03.2024 on an American
    // desktop comes from elsewhere, most likely where the day comes first, and is read as if no
    // order were known.
    const Order order = tokens.at(1).text == QString(separatorOf(desktop)) ? orderOf(desktop) : Order::none;
    const QString &first = tokens.at(0).text;
    const QString &second = tokens.at(2).text;
    const QString &third = tokens.at(4).text;
    const bool hyphens = tokens.at(1).text == u"-";
    const bool yearFirst = first.size() > 2;
    const bool yearLast = third.size() > 2;
    if (!yearFirst && !yearLast)
        return yearRefusal(third, shown); // 5/3/24: the year is short whichever end it is at
    if ((yearFirst && yearLast) || second.size() > 2)
        return refused(notADate(shown));
    const QString &year = yearFirst ? first : third;
    if (const std::optional<Reading> refusal = yearRefusal(year, shown))
        return refusal;

    if (yearFirst) {
        const QDate date(year.toInt(), second.toInt(), third.toInt());
        // ISO 8601 is read the same on every desktop; year first with another separator only
        // where the desktop writes dates year first.
        if (hyphens || order == Order::yearMonthDay)
            return date.isValid() ? taken(date, true) : refused(notADate(shown));
        return refused(date.isValid() && order != Order::none ? notInOrder(shown, order) : notADate(shown));
    }

    const QDate dayFirst(year.toInt(), second.toInt(), first.toInt());
    const QDate monthFirst(year.toInt(), first.toInt(), second.toInt());
    switch (order) {
    case Order::dayMonthYear:
        if (dayFirst.isValid())
            return taken(dayFirst, true);
        return refused(monthFirst.isValid() ? notInOrder(shown, order) : notADate(shown));
    case Order::monthDayYear:
        if (monthFirst.isValid())
            return taken(monthFirst, true);
        return refused(dayFirst.isValid() ? notInOrder(shown, order) : notADate(shown));
    case Order::yearMonthDay:
        return refused(dayFirst.isValid() || monthFirst.isValid() ? notInOrder(shown, order) : notADate(shown));
    case Order::none:
        break;
    }
    // No order to go by: taken only when just one reading is a date, or both are the same one.
    if (dayFirst.isValid() && monthFirst.isValid() && dayFirst != monthFirst)
        return refused(QStringLiteral("\u201C%1\u201D could be %2 or %3. Type it as 2024-03-05 or 5 March 2024.")
                           .arg(shown, SpokenDate::dayMonthYear(dayFirst), SpokenDate::dayMonthYear(monthFirst)));
    if (dayFirst.isValid())
        return taken(dayFirst, true);
    if (monthFirst.isValid())
        return taken(monthFirst, true);
    return refused(notADate(shown));
}

// "5 March 2024", "5. Okt. 2024", "5th Mar 2024", "March 5, 2024", "Mar 5th 2024", with or
// without a weekday in front ("Tue, 5 Mar 2024", "Samstag, 5. Okt. 2024").
std::optional<Written> writtenParts(const Tokens &tokens, bool weekdayInFront, const Names &names)
{
    Cursor cursor(tokens);
    Written parts;
    if (weekdayInFront) {
        parts.weekday = cursor.takeName(names.weekdays);
        if (parts.weekday == 0)
            return std::nullopt;
        cursor.takeMark(u',');
        if (!cursor.takeSpace())
            return std::nullopt;
    }
    parts.day = cursor.takeNumber();
    if (!parts.day.isEmpty()) {
        parts.suffix = cursor.takeOrdinalSuffix();
        if (parts.suffix.isEmpty())
            cursor.takeMark(u'.');
        if (!cursor.takeSpace())
            return std::nullopt;
        parts.month = cursor.takeName(names.months);
        if (parts.month == 0 || !cursor.takeSpace())
            return std::nullopt;
    } else {
        parts.month = cursor.takeName(names.months);
        if (parts.month == 0 || !cursor.takeSpace())
            return std::nullopt;
        parts.day = cursor.takeNumber();
        if (parts.day.isEmpty())
            return std::nullopt;
        parts.suffix = cursor.takeOrdinalSuffix();
        cursor.takeMark(u',');
        if (!cursor.takeSpace())
            return std::nullopt;
    }
    parts.year = cursor.takeNumber();
    if (parts.year.isEmpty() || !cursor.atEnd())
        return std::nullopt;
    return parts;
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

Reading writtenReading(const Written &parts, const QString &shown)
{
    if (parts.day.size() > 2 || (!parts.suffix.isEmpty() && parts.suffix != ordinalSuffix(parts.day.toInt())))
        return refused(notADate(shown));
    if (const std::optional<Reading> refusal = yearRefusal(parts.year, shown))
        return *refusal;
    const QDate date(parts.year.toInt(), parts.month, parts.day.toInt());
    if (!date.isValid())
        return refused(notADate(shown));
    // A weekday that does not fit means a slip in the day, the month, the year or the weekday:
    // which one is not ours to guess.
    if (parts.weekday != 0 && parts.weekday != date.dayOfWeek())
        return refused(QStringLiteral("\u201C%1\u201D does not add up: %2 is a %3. Check the date and type it again.")
                           .arg(shown, SpokenDate::dayMonthYear(date), SpokenDate::weekday(date)));
    return taken(date, false);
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
    const QString shown = cleaned(text);
    if (shown.size() > longestText)
        return refused(notADate(shortened(shown)));
    const std::optional<Tokens> tokens = tokensOf(shown);
    if (!tokens || tokens->isEmpty())
        return refused(notADate(shown));
    if (const std::optional<Reading> numeric = numericReading(*tokens, desktop, shown))
        return *numeric;

    // A word can be both a weekday and a month in the two languages ("mar" is March in English
    // and Tuesday in Spanish): each way of reading the text is tried, and it must come to one.
    const Names names = namesFor(desktop);
    QList<Reading> readings;
    for (const bool weekdayInFront : {true, false}) {
        if (const std::optional<Written> parts = writtenParts(*tokens, weekdayInFront, names))
            readings.append(writtenReading(*parts, shown));
    }
    return readings.size() == 1 ? readings.first() : refused(notADate(shown));
}

} // namespace TypedDate
