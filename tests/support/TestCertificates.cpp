#include "TestCertificates.h"

#include <QFile>
#include <QSslKey>

namespace {

QByteArray readCertificateFile(const QString &name)
{
    QFile file(QStringLiteral(TEST_CERTIFICATES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test certificate %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

namespace TestCertificates {

QByteArray trustedRootPem()
{
    return readCertificateFile(QStringLiteral("ca.pem"));
}

QSslConfiguration serverTls(const QString &leaf)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(QSslCertificate::fromData(readCertificateFile(leaf + QStringLiteral(".pem"))));
    tls.setPrivateKey(QSslKey(readCertificateFile(leaf + QStringLiteral(".key")), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

} // namespace TestCertificates
