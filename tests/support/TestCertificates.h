#pragma once

#include <QSslConfiguration>
#include <QString>

// The certificates that the build generates for the test servers.
namespace TestCertificates {

// The generated file of that name.
QString path(const QString &name);

// The PEM file of the root that tests trust: it signed "localhost", "rsa-localhost" and "other-host".
QString trustedRootFile();

// A server configuration presenting the named leaf: "localhost", "rsa-localhost", "other-host"
// or "rogue-localhost".
QSslConfiguration serverTls(const QString &leaf);

} // namespace TestCertificates
