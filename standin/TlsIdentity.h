#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A server's certificate chain and private key, read from PEM files.
struct TlsIdentity
{
    QList<QSslCertificate> chain;
    QSslKey key;

    // Reads the chain and its unencrypted RSA or EC key (PKCS#1, SEC 1 or PKCS#8). On failure
    // the identity is empty and error says which file could not be read, and why.
    static TlsIdentity read(const QString &certificatePath, const QString &keyPath, QString *error);

    bool isNull() const { return chain.isEmpty() || key.isNull(); }
};
