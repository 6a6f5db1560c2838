#pragma once

#include <QObject>
#include <QTcpSocket>

class QSslSocket;
class TlsPolicy;

// The TCP connection opened while TLS is still being prepared, and its hand-over to a TLS socket
// once TLS is ready: the TLS socket takes a descriptor of its own for the connection, so that the
// plain socket closes its own without ending it. It connects by the system's resolver alone,
// never through a proxy.
class SocketHandOver : public QObject
{
    Q_OBJECT

public:
    SocketHandOver(const QString &host, quint16 port, QObject *parent);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // Once connected: a socket of the policy's on the same connection, for the caller to take and
    // start its handshake; none where the connection cannot be handed over. The plain socket is
    // closed either way.
    QSslSocket *handOver(const TlsPolicy &policy);
    // Closes the plain socket; nothing is said from now on.
    void abort();

signals:
    void connected();
    void failed();

private:
    QTcpSocket m_socket;
};
