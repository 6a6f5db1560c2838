#include "StandinCalculator.h"

#include "ProcedureCatalogue.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

HttpResponse json(int status, const QJsonObject &object)
{
    HttpResponse response;
    response.status = status;
    response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return response;
}

HttpResponse rejected(const QString &why)
{
    return json(400, {{QStringLiteral("error"), why}});
}

// A whole number of at most maxDigits digits, or -1.
int wholeNumber(const QString &text, int maxDigits)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return text.size() <= maxDigits && digits.match(text).hasMatch() ? text.toInt() : -1;
}

} // namespace

namespace StandinCalculator {

HttpResponse answer(const HttpRequest &request)
{
    const QUrl url = QUrl::fromEncoded(request.target);
    if (url.path() != QLatin1String("/datewell/calculator/calculate.json"))
        return json(404, {{QStringLiteral("error"), QStringLiteral("no such path")}});
    if (request.method != "GET")
        return rejected(QStringLiteral("only GET is answered"));

    const QUrlQuery query(url);
    for (const char *key : {"start-date", "procedure", "day-count"}) {
        if (!query.hasQueryItem(QLatin1String(key)))
            return rejected(QStringLiteral("%1 is missing").arg(QLatin1String(key)));
    }

    const QString startText = query.queryItemValue(QStringLiteral("start-date"));
    const QDate start = QDate::fromString(startText, QStringLiteral("yyyy-MM-dd"));
    if (!start.isValid() || startText.size() != 10)
        return rejected(QStringLiteral("start-date must be a date written YYYY-MM-DD"));

    const int code = wholeNumber(query.queryItemValue(QStringLiteral("procedure")), 2);
    if (code < 1 || code > ProcedureCatalogue::entries().size())
        return rejected(QStringLiteral("procedure must be a whole number from 1 to 19"));

    const int days = wholeNumber(query.queryItemValue(QStringLiteral("day-count")), 3);
    if (days < 0)
        return rejected(QStringLiteral("day-count must be a whole number from 0 to 999"));

    return json(
        200,
        {{QStringLiteral("anticipated_scrutiny_end_date"), start.addDays(days).toString(QStringLiteral("yyyy-MM-dd"))},
         {QStringLiteral("procedure"),
          ProcedureCatalogue::entries().at(code - 1) + QStringLiteral(" (stand-in: calendar days)")}});
}

} // namespace StandinCalculator
