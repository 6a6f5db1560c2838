#pragma once

#include <QByteArray>
#include <QString>

// Where the calculator service is and which extra roots vouch for it.
struct ServiceEndpoint
{
    QString host; // host name with an optional ":port"
    // PEM root certificates trusted besides the system's; read on the first request, since
    // reading them loads the TLS library, which would slow start-up.
    QByteArray extraRootsPem;

    // The endpoint this build was configured for; nothing at run time can change it.
    static ServiceEndpoint configured();
};
