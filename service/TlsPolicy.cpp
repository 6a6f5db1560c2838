#include "TlsPolicy.h"

#include "CertificateNames.h"

#include <QSslSocket>

TlsPolicy::TlsPolicy(const QSslConfiguration &roots, const QString &host)
    : m_configuration(roots)
    , m_host(host)
{
    m_configuration.setProtocol(QSsl::TlsV1_2OrLater);
    m_configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_configuration.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    // Verification errors end the handshake at once, in a TLS 1.2 renegotiation too. Two checks
    // guard a renegotiation: Qt's own refuses one whose leaf differs from the first handshake's,
    // but only where it processes the renegotiation inside a read; this line has OpenSSL verify
    // the new chain itself, wherever the renegotiation is processed.
    m_configuration.setHandshakeMustInterruptOnError(true);
}

QSslSocket *TlsPolicy::socket() const
{
    auto *socket = new QSslSocket;
    socket->setSslConfiguration(m_configuration);
    socket->setPeerVerifyName(m_host);
    return socket;
}

bool TlsPolicy::certifies(const QSslCertificate &leaf) const
{
    // Qt (6.4.2 and 6.8.2 alike) also takes a certificate whose common name is the host while its
    // alternative names say otherwise (no Qt bug report found); only the alternative names count.
    return CertificateNames::certifies(leaf, m_host);
}
