#pragma once

#include <QDate>
#include <QString>

namespace CalculationRequest {

// The start date as the service and the start-date label write it: YYYY-MM-DD.
QString startDateText(QDate date);

// Where every request goes: the scheme and the service host, as the request URL begins.
QString origin(const QString &serviceHost);

// The request URL, by plain concatenation: the service expects exactly these pieces in this
// order, and the texts go out as they are, without percent-encoding.
QString url(const QString &serviceHost, const QString &startDate, const QString &procedureCode,
            const QString &dayCount);

} // namespace CalculationRequest
