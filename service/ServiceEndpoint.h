#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// Where the calculator service is and which extra roots vouch for it.
struct ServiceEndpoint
{
    QString host; // host name with an optional ":port"
    QList<QSslCertificate> extraRoots; // trusted besides the system's roots

    // The endpoint this build was configured for; nothing at run time can change it.
    static ServiceEndpoint configured();
};
