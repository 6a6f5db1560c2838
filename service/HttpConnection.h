#pragma once

#include "HttpResponseReader.h"
#include "TlsPolicy.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

#include <chrono>
#include <optional>

class ExchangeDeadline;
class SocketHandOver;
class SocketRace;

// One TLS connection to the service host, opened as soon as it is made, that carries one
// exchange at a time. A connection that the server closes, that breaks an exchange, or that
// receives bytes while it carries none is spoilt: it is closed and never used again.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    // A handshake not done this long after the connection opened is taken as stalled.
    static constexpr std::chrono::milliseconds handshakeGrace{3000};

    // The handshake grace is kept on the clock of the deadline given.
    HttpConnection(const QString &host, quint16 port, const QSslConfiguration &tls, const ExchangeDeadline &clock,
                   QObject *parent);
    // Opened while TLS is still being prepared: its TCP connection at once, unless a proxy is to
    // make it; the handshake once secure() gives it TLS.
    HttpConnection(const QString &host, quint16 port, const ExchangeDeadline &clock, QObject *parent);
    ~HttpConnection() override;

    // Whether it leads to the URL's host and port.
    bool reaches(const QUrl &url) const { return url.host() == m_host && url.port(443) == m_port; }
    // Whether it can take an exchange: not spoilt and not carrying one (it may still be connecting).
    bool isIdle() const { return !m_spoilt && !m_busy; }
    bool isSpoilt() const { return m_spoilt; }
    bool isSecured() const { return m_socket && m_socket->isEncrypted(); }
    bool isHandshakeOverdue() const { return !isSecured() && m_handshakeOverdue; }
    bool hasCarriedExchanges() const { return m_exchanges > 0; }
    // Whether it carries a request that waits for the handshake and has not gone out yet.
    bool holdsUnsentRequest() const { return !m_unsent.isEmpty(); }

    // Whether it waits for secure().
    bool awaitsTls() const { return !m_policy; }
    // Starts the handshake on the TCP connection opened ahead, once connected; should that fail
    // or keep connecting beyond a racing attempt's delay, the host's addresses are raced as usual.
    void secure(const QSslConfiguration &tls);

    // Sends the request (once the connection is secured) and reads the response to it.
    void start(const QByteArray &request);
    // Takes back a request that has not gone out yet; the connection goes on connecting, idle.
    void withdraw();

signals:
    // The response is the receiver's for the signal's length: the connection has let go of it, so
    // a receiver that starts the next exchange at once leaves it whole for the others.
    void finished(const HttpResponseReader &response);
    // It is secured and carries nothing: a request given to it now goes out at once.
    void ready();
    // Nothing of a response had come when the exchange failed, so the request may be sent again.
    void failed(bool nothingReceived);
    // The server closed it while it was secured and carried nothing, after that long idle.
    void closedWhileIdle(std::chrono::milliseconds idleFor);
    // The handshake grace has passed since it opened, and it is not secured yet.
    void handshakeStalled();

private:
    HttpConnection(const QString &host, quint16 port, const ExchangeDeadline &clock, QObject *parent, bool openAhead);
    QSslSocket *newSocket() const;
    void race();
    void secureOpened();
    void dropOpened();
    void adopt(QSslSocket *socket);
    void secured();
    void readResponse();
    void alerted(QSsl::AlertLevel level, QSsl::AlertType type);
    void closedByServer();
    void broke(QAbstractSocket::SocketError error);
    void finish();
    void fail();
    void spoil();

    QString m_host;
    quint16 m_port;
    ExchangeDeadline *m_handshakeClock; // from the opening, for the handshake grace
    bool m_handshakeOverdue = false;
    QElapsedTimer m_idle; // since it was secured or last carried an answer
    std::optional<TlsPolicy> m_policy; // once TLS is given
    QNetworkProxy m_proxy;
    QPointer<SocketHandOver> m_opened; // opened ahead, until it is secured or given up
    QPointer<SocketRace> m_race; // while the addresses are tried
    QSslSocket *m_socket = nullptr; // once connected, or at once through a proxy
    HttpResponseReader m_response;
    QByteArray m_unsent; // a request waiting for the handshake to finish
    bool m_busy = false;
    bool m_received = false; // bytes of the current response have come
    bool m_spoilt = false;
    bool m_closeNotified = false; // the server ended TLS with close_notify
    int m_exchanges = 0;
};
