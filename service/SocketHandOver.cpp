#include "SocketHandOver.h"

#include "TlsPolicy.h"

#include <QNetworkProxy>
#include <QSslSocket>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A descriptor of its own for a connected socket, for the TLS socket to take. -1 where none can be
// had.
#ifdef Q_OS_UNIX
qintptr shared(qintptr descriptor)
{
    return ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
}

void release(qintptr descriptor)
{
    ::close(int(descriptor));
}
#else
qintptr shared(qintptr)
{
    return -1; // the caller connects anew
}

void release(qintptr)
{
}
#endif

} // namespace

SocketHandOver::SocketHandOver(const QString &host, quint16 port, QObject *parent)
    : QObject(parent)
    , m_socket(this)
{
    m_socket.setProxy(QNetworkProxy::NoProxy);
    connect(&m_socket, &QTcpSocket::connected, this, &SocketHandOver::connected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SocketHandOver::failed);
    m_socket.connectToHost(host, port);
}

QSslSocket *SocketHandOver::handOver(const TlsPolicy &policy)
{
    QSslSocket *socket = policy.socket();
    const qintptr descriptor = shared(m_socket.socketDescriptor());
    abort();
    if (descriptor < 0 || !socket->setSocketDescriptor(descriptor)) {
        if (descriptor >= 0)
            release(descriptor);
        delete socket;
        return nullptr;
    }
    return socket;
}

void SocketHandOver::abort()
{
    m_socket.disconnect(this);
    m_socket.abort();
}
