#include "ConnectionPool.h"

#include "HttpConnection.h"

#include <algorithm>

ConnectionPool::ConnectionPool(const ExchangeDeadline &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

HttpConnection *ConnectionPool::idleTo(const QUrl &target)
{
    dropSpoilt();
    // A secured connection answers at once; of those still connecting, the oldest is nearest ready,
    // unless its handshake has stalled: then a new connection does better.
    HttpConnection *connecting = nullptr;
    for (HttpConnection *link : std::as_const(m_links)) {
        if (!link->isIdle() || !link->reaches(target) || link->isHandshakeOverdue())
            continue;
        if (link->isSecured())
            return link;
        if (!connecting)
            connecting = link;
    }
    return connecting;
}

HttpConnection *ConnectionPool::open(const QUrl &target, const std::optional<QSslConfiguration> &tls)
{
    makeRoom();
    const QString host = target.host();
    const auto port = quint16(target.port(443));
    auto *link =
        tls ? new HttpConnection(host, port, *tls, m_clock, this) : new HttpConnection(host, port, m_clock, this);
    m_links.append(link);
    connect(link, &HttpConnection::finished, this,
            [this, link](const HttpResponseReader &response) { emit finished(link, response); });
    connect(link, &HttpConnection::failed, this,
            [this, link](bool nothingReceived) { emit failed(link, nothingReceived); });
    connect(link, &HttpConnection::ready, this, [this, link] { emit ready(link); });
    connect(link, &HttpConnection::closedWhileIdle, this,
            [this, link](std::chrono::milliseconds idleFor) { emit closedWhileIdle(link, idleFor); });
    connect(link, &HttpConnection::handshakeStalled, this, [this, link] { stalled(link); });
    return link;
}

void ConnectionPool::secureAwaiting(const std::optional<QSslConfiguration> &tls)
{
    const QList<HttpConnection *> links = m_links; // a copy: dropping changes the list
    for (HttpConnection *link : links) {
        if (!link->awaitsTls())
            continue;
        if (tls)
            link->secure(*tls);
        else
            drop(link);
    }
}

bool ConnectionPool::hasOpenTo(const QUrl &target)
{
    dropSpoilt();
    return std::any_of(m_links.cbegin(), m_links.cend(),
                       [&](const HttpConnection *link) { return link->reaches(target); });
}

bool ConnectionPool::hasOtherOpenTo(const HttpConnection *link, const QUrl &target) const
{
    return std::any_of(m_links.cbegin(), m_links.cend(), [&](const HttpConnection *other) {
        return other != link && !other->isSpoilt() && other->reaches(target);
    });
}

void ConnectionPool::drop(HttpConnection *link)
{
    disconnect(link, nullptr, this, nullptr); // nothing it says while it closes concerns us any more
    m_links.removeOne(link);
    link->deleteLater();
}

void ConnectionPool::closeUnfinishedHandshakes()
{
    m_keptAhead = nullptr;
    const QList<HttpConnection *> links = m_links; // a copy: dropping changes the list
    for (HttpConnection *link : links) {
        if (link->isSpoilt() || link->isSecured() || !link->isIdle())
            continue;
        if (!m_keptAhead && !link->isHandshakeOverdue())
            m_keptAhead = link;
        else
            drop(link);
    }
}

void ConnectionPool::stalled(HttpConnection *link)
{
    // Kept ahead and still not taken, it is not waited for any longer.
    if (link == m_keptAhead && link->isIdle()) {
        drop(link);
        return;
    }
    emit handshakeStalled(link);
}

void ConnectionPool::dropSpoilt()
{
    const QList<HttpConnection *> links = m_links; // a copy: dropping changes the list
    for (HttpConnection *link : links) {
        if (link->isSpoilt())
            drop(link);
    }
}

void ConnectionPool::makeRoom()
{
    if (!isFull())
        return;
    // Idle connections to the target were taken before, so an idle one goes to another host;
    // with every connection busy the oldest goes: it may be stuck, and the others may not be.
    const auto idle =
        std::find_if(m_links.cbegin(), m_links.cend(), [](const HttpConnection *link) { return link->isIdle(); });
    drop(idle != m_links.cend() ? *idle : m_links.constFirst());
}
