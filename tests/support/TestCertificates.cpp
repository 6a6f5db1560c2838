#include "TestCertificates.h"

#include "TlsIdentity.h"

namespace TestCertificates {

QString path(const QString &name)
{
    return QStringLiteral(TEST_CERTIFICATES_DIR "/") + name;
}

QString trustedRootFile()
{
    return path(QStringLiteral("ca.pem"));
}

QSslConfiguration serverTls(const QString &leaf)
{
    QString error;
    const TlsIdentity identity =
        TlsIdentity::read(path(leaf + QStringLiteral(".pem")), path(leaf + QStringLiteral(".key")), &error);
    if (identity.isNull())
        qFatal("%s", qPrintable(error));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(identity.chain);
    tls.setPrivateKey(identity.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

} // namespace TestCertificates
