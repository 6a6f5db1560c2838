#pragma once

#include <QByteArrayList>
#include <QTcpServer>

// An HTTP proxy on a loopback port that takes CONNECT for any host name and tunnels it to that
// port on loopback, so that a test can reach its own server under a name that is not localhost.
// It keeps the head of every CONNECT request it received.
class ConnectProxy : public QObject
{
    Q_OBJECT

public:
    explicit ConnectProxy(QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    const QByteArrayList &requests() const { return m_requests; }

private:
    void tunnel(QTcpSocket *client);

    QTcpServer m_server;
    QByteArrayList m_requests;
};
