#include "ServiceEndpoint.h"

#include "ServiceSettings.h"

ServiceEndpoint ServiceEndpoint::configured()
{
    return {QString::fromUtf8(ServiceSettings::host), QByteArray(ServiceSettings::extraRootsPem)};
}
