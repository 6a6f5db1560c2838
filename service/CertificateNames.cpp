#include "CertificateNames.h"

#include <QHostAddress>
#include <QUrl>

namespace CertificateNames {

namespace {

bool dnsNameMatches(const QString &pattern, const QString &host)
{
    const QString name = pattern.toLower();
    if (!name.startsWith(QLatin1String("*.")))
        return name == host;
    const QString suffix = name.mid(1); // ".example.org"
    const qsizetype firstDot = host.indexOf(QLatin1Char('.'));
    return suffix.count(QLatin1Char('.')) >= 2 && firstDot > 0 && host.mid(firstDot) == suffix;
}

} // namespace

bool certifies(const QSslCertificate &certificate, const QString &host)
{
    const auto names = certificate.subjectAlternativeNames();
    const QHostAddress address(host);
    if (!address.isNull()) {
        for (const QString &entry : names.values(QSsl::IpAddressEntry)) {
            if (QHostAddress(entry).isEqual(address))
                return true;
        }
        return false;
    }
    const QString asciiHost = QString::fromLatin1(QUrl::toAce(host)).toLower();
    for (const QString &entry : names.values(QSsl::DnsEntry)) {
        if (dnsNameMatches(entry, asciiHost))
            return true;
    }
    return false;
}

} // namespace CertificateNames
