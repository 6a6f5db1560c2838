#pragma once

#include <QString>

// Where the calculator service is and which extra roots vouch for it.
struct ServiceEndpoint
{
    QString host; // host name with an optional ":port"
    // A PEM file of root certificates trusted besides the system's (the build's is a resource of
    // the program), or none.
    QString extraRootsFile;

    // The endpoint this build was configured for; nothing at run time can change it.
    static ServiceEndpoint configured();
};
