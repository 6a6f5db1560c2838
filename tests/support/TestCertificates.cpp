#include "TestCertificates.h"

#include "TlsIdentity.h"

#include <QFile>

namespace TestCertificates {

QString path(const QString &name)
{
    return QStringLiteral(TEST_CERTIFICATES_DIR "/") + name;
}

QByteArray trustedRootPem()
{
    QFile file(path(QStringLiteral("ca.pem")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test certificate %s", qPrintable(file.fileName()));
    return file.readAll();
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
