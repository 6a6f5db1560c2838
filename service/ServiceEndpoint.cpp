#include "ServiceEndpoint.h"

#include "ServiceSettings.h"

ServiceEndpoint ServiceEndpoint::configured()
{
    return {QString::fromUtf8(ServiceSettings::host), QString::fromUtf8(ServiceSettings::extraRootsFile)};
}
