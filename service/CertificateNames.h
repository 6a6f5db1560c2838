#pragma once

#include <QSslCertificate>
#include <QString>

namespace CertificateNames {

// Whether the certificate is for the host, as RFC 6125 and today's browsers have it: an address
// by an IP address entry, a name by a DNS entry (a wildcard only as the whole leftmost of three or
// more labels). The common name counts for nothing, so a certificate without alternative names
// is for no host at all.
bool certifies(const QSslCertificate &certificate, const QString &host);

} // namespace CertificateNames
