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
    // Added by file on purpose: certificates given as a list turn the on-demand lookup of the
    // system's roots off, and the whole system store would then have to be read into memory.
    if (!extraRootsFile.isEmpty() && !tls.addCaCertificates(extraRootsFile))
        qWarning("No certificate in the extra roots %s", qPrintable(extraRootsFile));
    return tls;
}

} // namespace

TlsPreparation::TlsPreparation(const QString &extraRootsFile, QObject *parent)
    : QObject(parent)
    , m_thread(this)
    , m_watcher(this)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        m_configuration = m_watcher.result();
        m_done = true;
        emit done();
    });
    m_thread.setMaxThreadCount(1);
    m_watcher.setFuture(QtConcurrent::run(&m_thread, prepare, extraRootsFile));
}
