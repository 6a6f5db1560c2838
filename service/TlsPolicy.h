#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

class QSslSocket;

// The TLS every connection to the host is held to: TLS 1.2 or later, ALPN offering http/1.1
// alone, the chain verified against the roots of the configuration it starts from, a
// verification error ending a handshake at once, and the host named by the certificate's
// alternative names.
class TlsPolicy
{
public:
    TlsPolicy(const QSslConfiguration &roots, const QString &host);

    // A socket set up to it, not connected; its handshake verifies the chain for the host's name.
    QSslSocket *socket() const;
    // Whether the certificate of a secured socket is for the host.
    bool certifies(const QSslCertificate &leaf) const;

private:
    QSslConfiguration m_configuration;
    QString m_host;
};
