#include "CalculationRequest.h"

namespace CalculationRequest {

QString startDateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString origin(const QString &serviceHost)
{
    return QStringLiteral("https://") + serviceHost;
}

QString url(const QString &serviceHost, const QString &startDate, const QString &procedureCode, const QString &dayCount)
{
    return origin(serviceHost) + QStringLiteral("/datewell/calculator/calculate.json?start-date=") + startDate
        + QStringLiteral("&procedure=") + procedureCode + QStringLiteral("&day-count=") + dayCount;
}

} // namespace CalculationRequest
