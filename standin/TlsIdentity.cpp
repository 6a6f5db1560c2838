#include "TlsIdentity.h"

#include <QFile>

namespace {

bool readFile(const QString &path, QByteArray *contents, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *contents = file.readAll();
    return true;
}

} // namespace

TlsIdentity TlsIdentity::read(const QString &certificatePath, const QString &keyPath, QString *error)
{
    QByteArray certificatePem;
    QByteArray keyPem;
    if (!readFile(certificatePath, &certificatePem, error) || !readFile(keyPath, &keyPem, error))
        return {};

    TlsIdentity identity;
    identity.chain = QSslCertificate::fromData(certificatePem, QSsl::Pem);
    if (identity.chain.isEmpty()) {
        *error = QStringLiteral("%1 holds no PEM certificate").arg(certificatePath);
        return {};
    }
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        identity.key = QSslKey(keyPem, algorithm, QSsl::Pem);
        if (!identity.key.isNull())
            return identity;
    }
    *error = QStringLiteral("%1 holds no unencrypted RSA or EC private key in PEM").arg(keyPath);
    return {};
}
