#pragma once

#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <optional>

class QThread;

// The TLS configuration every connection starts from, prepared on a worker thread as soon as this
// is made: loading the TLS library and its settings then delays neither a paint nor a click. The
// system's roots are left for the TLS library to read on demand, as a handshake needs them, where
// it can; the extra roots are read at once.
class TlsPreparation : public QObject
{
    Q_OBJECT

public:
    // The extra roots are a PEM file (a resource of the program, or a file of the tests').
    TlsPreparation(const QString &extraRootsFile, QObject *parent);
    // Waits for the worker: a thread that used OpenSSL and outlived the program's end would leave
    // its thread state to OpenSSL's cleanup, which has run by then.
    ~TlsPreparation() override;

    bool isDone() const { return m_done; }
    // Once done: the configuration, or none where this computer has no TLS support.
    const std::optional<QSslConfiguration> &configuration() const { return m_configuration; }

signals:
    void done();

private:
    QThread *m_worker;
    std::optional<QSslConfiguration> m_configuration; // written by the worker, read once it has finished
    bool m_done = false;
};
