#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// The certificates that the build generates for the test servers.
namespace TestCertificates {

// The root that tests trust, in PEM: it signed "localhost" and "other-host".
QByteArray trustedRootPem();

// A server configuration presenting the named leaf: "localhost", "other-host" or "rogue-localhost".
QSslConfiguration serverTls(const QString &leaf);

} // namespace TestCertificates
