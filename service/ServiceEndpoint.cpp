#include "ServiceEndpoint.h"

#include "ServiceSettings.h"

ServiceEndpoint ServiceEndpoint::configured()
{
    return {QString::fromUtf8(ServiceSettings::host),
            QSslCertificate::fromData(QByteArray(ServiceSettings::extraRootsPem), QSsl::Pem)};
}
