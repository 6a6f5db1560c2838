#pragma once

#include "CalculationRequest.h"
#include "ServiceEndpoint.h"

// A calculation's URL at the endpoint, as the window would send it, for the day count given.
inline QString calculationUrl(const ServiceEndpoint &endpoint, const QString &dayCount = QStringLiteral("40"))
{
    return CalculationRequest::url(endpoint.host, QStringLiteral("2023-01-05"), QStringLiteral("6"), dayCount);
}
