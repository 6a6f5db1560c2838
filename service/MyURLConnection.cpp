#include "MyURLConnection.h"

#include "CalculationRequest.h"
#include "ExchangeDeadline.h"
#include "HttpConnection.h"
#include "ServiceError.h"
#include "TlsPreparation.h"

#include <algorithm>

namespace {

QString noTlsSupport()
{
    return QStringLiteral("This computer has no TLS support, so the calculator service cannot be reached.");
}

bool isHttpsUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The request as it goes on the wire: the target as the URL spells it and the one header
// HTTP/1.1 requires.
QByteArray requestFor(const QByteArray &method, const QUrl &target)
{
    QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (target.hasQuery())
        path += '?' + target.query(QUrl::FullyEncoded).toLatin1();
    return method + ' ' + path + " HTTP/1.1\r\nHost: " + target.authority(QUrl::FullyEncoded).toLatin1() + "\r\n\r\n";
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

MyURLConnection::MyURLConnection(const ServiceEndpoint &endpoint, QObject *owner, ExchangeDeadline *deadline)
    : QObject(owner)
    , m_host(endpoint.host)
    , m_extraRootsFile(endpoint.extraRootsFile)
    , m_deadline(deadline ? deadline : new ExchangeDeadline)
{
    m_deadline->setParent(this);
    connect(m_deadline, &ExchangeDeadline::Passed, this, &MyURLConnection::timedOut);
}

void MyURLConnection::Send(const QByteArray &method, const QString &url, std::chrono::milliseconds timeout)
{
    // Abandon first: even a send that fails must not leave an older exchange to answer later.
    abandonExchange();

    const QUrl target(url, QUrl::StrictMode);
    if (!isHttpsUrl(target) || !target.userInfo().isEmpty())
        throw ServiceError(
            QStringLiteral("The calculator service address \"%1\" is not a valid HTTPS address.").arg(url));
    const TlsPreparation *prepared = tls();
    if (prepared->isDone() && !prepared->configuration())
        throw ServiceError(noTlsSupport());

    m_exchange = Exchange{method, url, target, {}};
    m_deadline->start(timeout);
    emit ExchangeStarted(url);
    // A request made before TLS is ready goes out once it is (tlsPrepared).
    if (prepared->isDone())
        request(target);
}

void MyURLConnection::ConnectAhead()
{
    const QUrl service = serviceOrigin();
    if (!isHttpsUrl(service))
        return;
    const TlsPreparation *prepared = tls();
    if (prepared->isDone() && !prepared->configuration())
        return;
    dropSpoilt();
    const bool open = std::any_of(m_links.cbegin(), m_links.cend(),
                                  [&](const HttpConnection *link) { return link->reaches(service); });
    if (!open)
        openConnectionTo(service); // while TLS is still prepared, its TCP connection alone
}

QUrl MyURLConnection::serviceOrigin() const
{
    return QUrl(CalculationRequest::origin(m_host), QUrl::StrictMode);
}

TlsPreparation *MyURLConnection::tls()
{
    // Not before it is needed: loading TLS, even on another thread, would slow the window's start.
    if (!m_tls) {
        m_tls = new TlsPreparation(m_extraRootsFile, this);
        connect(m_tls, &TlsPreparation::done, this, &MyURLConnection::tlsPrepared);
    }
    return m_tls;
}

void MyURLConnection::tlsPrepared()
{
    const QList<HttpConnection *> links = m_links; // a copy: dropping changes the list
    for (HttpConnection *link : links) {
        if (!link->awaitsTls())
            continue;
        if (m_tls->configuration())
            link->secure(*m_tls->configuration());
        else
            drop(link);
    }
    if (!m_tls->configuration()) {
        if (m_exchange)
            failExchange();
        return;
    }
    if (m_exchange)
        request(m_exchange->target);
}

void MyURLConnection::dropSpoilt()
{
    const QList<HttpConnection *> links = m_links; // a copy: dropping changes the list
    for (HttpConnection *link : links) {
        if (link->isSpoilt())
            drop(link);
    }
}

HttpConnection *MyURLConnection::idleConnectionTo(const QUrl &target)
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

void MyURLConnection::makeRoom()
{
    if (m_links.size() < maxConnections)
        return;
    // Idle connections to the target were taken before, so an idle one goes to another host;
    // with every connection busy the oldest goes: it may be stuck, and the others may not be.
    const auto idle =
        std::find_if(m_links.cbegin(), m_links.cend(), [](const HttpConnection *link) { return link->isIdle(); });
    drop(idle != m_links.cend() ? *idle : m_links.constFirst());
}

HttpConnection *MyURLConnection::openConnectionTo(const QUrl &target)
{
    const QString host = target.host();
    const auto port = quint16(target.port(443));
    auto *link = m_tls->isDone() ? new HttpConnection(host, port, *m_tls->configuration(), this)
                                 : new HttpConnection(host, port, this);
    m_links.append(link);
    connect(link, &HttpConnection::finished, this,
            [this, link](const HttpResponseReader &response) { responded(link, response); });
    connect(link, &HttpConnection::failed, this, [this, link](bool nothingReceived) { broke(link, nothingReceived); });
    connect(link, &HttpConnection::ready, this, [this, link] { offer(link); });
    connect(link, &HttpConnection::closedWhileIdle, this,
            [this, link](std::chrono::milliseconds idleFor) { closedWhileIdle(link, idleFor); });
    connect(link, &HttpConnection::handshakeStalled, this, [this, link] { handshakeStalled(link); });
    return link;
}

void MyURLConnection::request(const QUrl &target)
{
    m_exchange->target = target;
    HttpConnection *link = idleConnectionTo(target);
    if (!link) {
        makeRoom();
        link = openConnectionTo(target);
    }
    m_exchange->link = link;
    link->start(requestFor(m_exchange->method, target));
}

void MyURLConnection::offer(HttpConnection *link)
{
    // A request still waiting for its handshake takes the first connection that can send it at
    // once: a busy one that finishes within a round trip beats a new one still connecting.
    if (!m_exchange || !link->reaches(m_exchange->target))
        return;
    HttpConnection *waiting = m_exchange->link;
    if (!waiting || !waiting->holdsUnsentRequest())
        return;
    waiting->withdraw();
    m_exchange->link = link;
    link->start(requestFor(m_exchange->method, m_exchange->target));
}

void MyURLConnection::responded(HttpConnection *link, const HttpResponseReader &response)
{
    if (!m_exchange || link != m_exchange->link)
        return; // the answer to an abandoned exchange: read to its end, so the connection stays usable
    const QByteArray location = response.header("Location");
    if (isRedirect(response.status()) && !location.isEmpty()) {
        const QUrl next = m_exchange->target.resolved(QUrl(QString::fromLatin1(location), QUrl::StrictMode));
        // Never down to plain HTTP or another scheme, and never with credentials in the URL.
        if (++m_exchange->redirects > maxRedirects || !isHttpsUrl(next) || !next.userInfo().isEmpty())
            failExchange();
        else
            request(next);
        return;
    }
    const QString url = m_exchange->requestedUrl;
    endExchange();
    emit ContentReceived(url, response.status(), response.body());
}

void MyURLConnection::broke(HttpConnection *link, bool nothingReceived)
{
    if (!m_exchange || link != m_exchange->link)
        return;
    // A kept-alive connection may have been closed by the server just as the request went out:
    // send it once more on a new connection, as browsers do for a GET.
    if (nothingReceived && !m_exchange->retried && link->hasCarriedExchanges()) {
        m_exchange->retried = true;
        request(m_exchange->target);
        return;
    }
    failExchange();
}

void MyURLConnection::closedWhileIdle(HttpConnection *link, std::chrono::milliseconds idleFor)
{
    const QUrl service = serviceOrigin();
    const bool anotherOpen = std::any_of(m_links.cbegin(), m_links.cend(), [&](const HttpConnection *other) {
        return other != link && !other->isSpoilt() && other->reaches(service);
    });
    if (link->reaches(service) && !anotherOpen)
        emit WentCold(idleFor);
}

void MyURLConnection::endExchange()
{
    m_deadline->stop();
    m_exchange.reset();
}

void MyURLConnection::failExchange()
{
    const QString url = m_exchange->requestedUrl;
    endExchange();
    emit ExchangeFailed(url);
}

void MyURLConnection::abandonExchange()
{
    // HTTP/1.1 cannot call a request back. The connection carrying it reads the answer to its
    // end and is then ready again, so a burst of presses does not pay a handshake for each. A
    // request still waiting for its handshake never goes out.
    if (m_exchange && m_exchange->link)
        m_exchange->link->withdraw();
    endExchange();
}

void MyURLConnection::timedOut()
{
    // A connection that let the deadline pass may be stalled: it never carries another request.
    if (!m_exchange)
        return;
    if (m_exchange->link)
        drop(m_exchange->link);
    failExchange();
}

void MyURLConnection::handshakeStalled(HttpConnection *link)
{
    // The request still waits for a handshake that may have stalled: open another connection, and
    // the request goes out on whichever is ready first. With every place taken, one of the busy
    // connections will free up.
    if (!m_exchange || m_exchange->link != link || !link->holdsUnsentRequest() || m_links.size() >= maxConnections)
        return;
    openConnectionTo(m_exchange->target);
}

void MyURLConnection::drop(HttpConnection *link)
{
    disconnect(link, nullptr, this, nullptr); // nothing it says while it closes concerns us any more
    m_links.removeOne(link);
    link->deleteLater();
}
