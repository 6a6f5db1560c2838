#include "MyURLConnection.h"

#include "CalculationRequest.h"
#include "ConnectionPool.h"
#include "ExchangeDeadline.h"
#include "HttpConnection.h"
#include "ServiceError.h"
#include "TlsPreparation.h"

#include <utility>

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
    , m_pool(new ConnectionPool(*m_deadline, this))
{
    m_deadline->setParent(this);
    connect(m_deadline, &ExchangeDeadline::Passed, this, &MyURLConnection::timedOut);
    connect(m_pool, &ConnectionPool::finished, this, &MyURLConnection::responded);
    connect(m_pool, &ConnectionPool::failed, this, &MyURLConnection::broke);
    connect(m_pool, &ConnectionPool::ready, this, &MyURLConnection::offer);
    connect(m_pool, &ConnectionPool::closedWhileIdle, this, &MyURLConnection::closedWhileIdle);
    connect(m_pool, &ConnectionPool::handshakeStalled, this, &MyURLConnection::handshakeStalled);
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
    if (!m_pool->hasOpenTo(service))
        m_pool->open(service, prepared->configuration()); // before TLS is ready, its TCP connection alone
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
    m_pool->secureAwaiting(m_tls->configuration());
    if (!m_tls->configuration()) {
        if (m_exchange)
            failExchange();
        return;
    }
    if (m_exchange)
        request(m_exchange->target);
}

void MyURLConnection::request(const QUrl &target)
{
    m_exchange->target = target;
    HttpConnection *link = m_pool->idleTo(target);
    if (!link)
        link = m_pool->open(target, m_tls->configuration());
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
    // The receivers' own copies: one that sends again at once changes nothing under the others.
    const QString url = m_exchange->requestedUrl;
    const int status = response.status();
    const QByteArray body = response.body();
    endExchange();
    emit ContentReceived(url, status, body);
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
    if (link->reaches(service) && !m_pool->hasOtherOpenTo(link, service))
        emit WentCold(idleFor);
}

void MyURLConnection::endExchange()
{
    m_deadline->stop();
    if (!m_exchange)
        return;
    m_exchange.reset();
    m_pool->closeUnfinishedHandshakes();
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
        m_pool->drop(m_exchange->link);
    failExchange();
}

void MyURLConnection::handshakeStalled(HttpConnection *link)
{
    // The request still waits for a handshake that may have stalled: open another connection, and
    // the request goes out on whichever is ready first. With every place taken, one of the busy
    // connections will free up.
    if (!m_exchange || m_exchange->link != link || !link->holdsUnsentRequest() || m_pool->isFull())
        return;
    m_pool->open(m_exchange->target, m_tls->configuration());
}
