#include "TlsPreparation.h"

#include <QSslSocket>
#include <QtConcurrent>

namespace {

std::optional<QSslConfiguration> prepare(const QString &extraRootsFile)
{
    if (!QSslSocket::supportsSsl())
        return std::nullopt;
    // Each connection adds the protocols and peer verification it insists on.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Added by file on purpose: a list of certificates given directly would replace the system's
    // roots read on demand by the whole system store, read into memory for every connection.
    if (!extraRootsFile.isEmpty() && !tls.addCaCertificates(extraRootsFile))
        qWarning("No certificate in the extra roots %s", qPrintable(extraRootsFile));
    return tls;
}

} // namespace

TlsPreparation::TlsPreparation(const QString &extraRootsFile, QObject *parent)
    : QObject(parent)
    , m_watcher(this)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        m_configuration = m_watcher.result();
        m_done = true;
        emit done();
    });
    m_watcher.setFuture(QtConcurrent::run(prepare, extraRootsFile));
}
