#pragma once

#include "ServiceEndpoint.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <optional>

class ConnectionPool;
class ExchangeDeadline;
class HttpConnection;
class HttpResponseReader;
class TlsPreparation;

// The window's one connection to the calculator service, reused for every request. At most one
// exchange is in progress: a new send abandons the one before, so a late reply to older inputs
// can never arrive after the answer to newer ones. It speaks HTTP/1.1 over TLS itself, on the
// connections its pool keeps warm between exchanges, and keeps nothing else: no cookies, no
// credentials, no headers of its own beyond Host.
class MyURLConnection : public QObject
{
    Q_OBJECT

public:
    // Redirects are followed within HTTPS, this many at the most, never to a URL with credentials.
    static constexpr int maxRedirects = 5;

    // The owner (the QObject parent) owns the connection; the connection only points back. It
    // times its exchanges by the deadline given, which it then owns, or else by one of its own,
    // and its connections' handshakes on the same clock.
    MyURLConnection(const ServiceEndpoint &endpoint, QObject *owner, ExchangeDeadline *deadline = nullptr);

    const QString &serviceHost() const { return m_host; }

    // Starts an exchange and returns at once. The timeout bounds the whole exchange, from now to
    // the reply's last byte, redirects included. Throws ServiceError when the exchange cannot
    // even start.
    void Send(const QByteArray &method, const QString &url, std::chrono::milliseconds timeout);

    // Opens a connection to the service host, sending nothing, unless one is open or opening:
    // the TLS set-up and the handshake then happen before the first request needs them. While TLS
    // is still being prepared, the TCP connection is opened meanwhile.
    void ConnectAhead();

signals:
    // A response arrived complete, whatever its status. What it carries is the receivers' own: a
    // receiver that sends again at once leaves every other the whole reply.
    void ContentReceived(const QString &url, int status, const QByteArray &body);
    // The exchange ended without a response: a transport failure, a refused redirect or the
    // timeout. An exchange abandoned for a newer one ends without either signal.
    void ExchangeFailed(const QString &url);
    // The server closed the last idle connection to the service host, after it was idle that
    // long: the next request would need a new handshake.
    void WentCold(std::chrono::milliseconds idleFor);

private:
    struct Exchange
    {
        QByteArray method;
        QString requestedUrl; // as the caller gave it, for ContentReceived
        QUrl target; // where the request now goes, after any redirects
        QPointer<HttpConnection> link; // the connection carrying it
        int redirects = 0;
        bool retried = false;
    };

    QUrl serviceOrigin() const;
    TlsPreparation *tls();
    void tlsPrepared();
    void request(const QUrl &target);
    void offer(HttpConnection *link);
    void responded(HttpConnection *link, const HttpResponseReader &response);
    void broke(HttpConnection *link, bool nothingReceived);
    void closedWhileIdle(HttpConnection *link, std::chrono::milliseconds idleFor);
    void endExchange();
    void failExchange();
    void abandonExchange();
    void timedOut();
    void handshakeStalled(HttpConnection *link);

    QString m_host;
    QString m_extraRootsFile;
    TlsPreparation *m_tls = nullptr; // on a worker thread once first needed: loading TLS must not hold up the window
    ExchangeDeadline *m_deadline;
    ConnectionPool *m_pool; // at most one of its connections carries the exchange
    std::optional<Exchange> m_exchange;
};
