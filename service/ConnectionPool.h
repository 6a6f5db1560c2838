#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <optional>

class ExchangeDeadline;
class HttpConnection;
class HttpResponseReader;

// The connections kept open to the service, at most maxConnections at once, and the choice of
// which one takes a request. It says what each connection reports, naming the connection; which
// exchange that concerns is the owner's to know.
class ConnectionPool : public QObject
{
    Q_OBJECT

public:
    // An abandoned exchange keeps its connection until its answer is read, so that a burst of
    // presses finds one ready instead of paying a handshake for each.
    static constexpr int maxConnections = 4;

    // Its connections keep their handshake grace on the clock of the deadline given.
    ConnectionPool(const ExchangeDeadline &clock, QObject *parent);

    // An idle connection to the target, secured if one is, else the one nearest ready; none where
    // every handshake still under way has stalled.
    HttpConnection *idleTo(const QUrl &target);
    // A new connection to the target, making room for it first. Without TLS, while it is still
    // being prepared, the connection opens its TCP connection alone until secureAwaiting.
    HttpConnection *open(const QUrl &target, const std::optional<QSslConfiguration> &tls);
    // Secures the connections opened before TLS was ready, or drops them where there is no TLS.
    void secureAwaiting(const std::optional<QSslConfiguration> &tls);
    // Whether a connection to the target is open or opening.
    bool hasOpenTo(const QUrl &target);
    // Whether another connection to the target than this one is open or opening.
    bool hasOtherOpenTo(const HttpConnection *link, const QUrl &target) const;
    bool isFull() const { return m_links.size() >= maxConnections; }
    // Closes it; nothing it says from now on is passed on.
    void drop(HttpConnection *link);
    // Once an exchange has ended: closes every connection still connecting or handshaking but
    // one whose handshake is not overdue, kept ahead for the next request, which closes too
    // should its handshake grace pass before a request takes it.
    void closeUnfinishedHandshakes();

signals:
    void finished(HttpConnection *link, const HttpResponseReader &response);
    void failed(HttpConnection *link, bool nothingReceived);
    void ready(HttpConnection *link);
    void closedWhileIdle(HttpConnection *link, std::chrono::milliseconds idleFor);
    void handshakeStalled(HttpConnection *link);

private:
    void dropSpoilt();
    void makeRoom();
    void stalled(HttpConnection *link);

    const ExchangeDeadline &m_clock;
    QList<HttpConnection *> m_links; // the newest last
    QPointer<HttpConnection> m_keptAhead; // left handshaking when an exchange ended
};
