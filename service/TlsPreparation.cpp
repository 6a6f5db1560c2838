#include "TlsPreparation.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QThread>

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
    , m_worker(QThread::create([this, extraRootsFile] { m_configuration = prepare(extraRootsFile); }))
{
    m_worker->setParent(this);
    // Queued to this thread: by then the worker has written the configuration.
    connect(m_worker, &QThread::finished, this, [this] {
        m_done = true;
        emit done();
    });
    // Nor may the worker outlive the program's end when the window is never deleted.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_worker->wait(); });
    m_worker->start();
}

TlsPreparation::~TlsPreparation()
{
    m_worker->wait();
}
