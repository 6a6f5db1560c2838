#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QHostInfo;
class QSslSocket;

// Connects to a host name as RFC 8305 asks ("happy eyeballs"): its addresses of both families in
// turn, a new attempt every 250 ms while none has connected, the first to connect winning. An
// address whose packets are dropped (a broken IPv6 route) then costs a quarter of a second, not
// the half minute it takes to time out.
class SocketRace : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds attemptDelay{250};

    // Each attempt is a socket that socketFor makes, set up but not connected; it goes to the host
    // by address, and checks the certificate for the host's name.
    SocketRace(const QString &host, quint16 port, std::function<QSslSocket *()> socketFor, QObject *parent);
    ~SocketRace() override;

signals:
    // The first attempt to connect: its TLS handshake is under way. The receiver takes the socket.
    void won(QSslSocket *socket);
    // Every address failed, or the name has none.
    void lost(QAbstractSocket::SocketError error);

private slots:
    void resolved(const QHostInfo &info);

private:
    void attempt();
    void attemptFailed(QSslSocket *socket, QAbstractSocket::SocketError error);
    void connected(QSslSocket *socket);

    QString m_host;
    quint16 m_port;
    std::function<QSslSocket *()> m_socketFor;
    int m_lookup = -1; // while the name is being resolved
    QList<QHostAddress> m_addresses; // the families interleaved, the resolver's first family first
    qsizetype m_tried = 0;
    QList<QSslSocket *> m_attempts; // still connecting
    QTimer m_nextAttempt;
};
