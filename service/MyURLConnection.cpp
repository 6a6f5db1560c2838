#include "MyURLConnection.h"

#include "HttpConnection.h"
#include "ServiceError.h"

#include <QSslSocket>

namespace {

QSslConfiguration tlsTrusting(const QByteArray &extraRootsPem)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate> extraRoots = QSslCertificate::fromData(extraRootsPem, QSsl::Pem);
    if (!extraRoots.isEmpty())
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraRoots);
    return tls;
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

MyURLConnection::MyURLConnection(const ServiceEndpoint &endpoint, QObject *owner)
    : QObject(owner)
    , m_host(endpoint.host)
    , m_extraRootsPem(endpoint.extraRootsPem)
    , m_deadline(this)
{
    m_deadline.setObjectName(QStringLiteral("deadline"));
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &MyURLConnection::abandonExchange);
}

void MyURLConnection::Send(const QByteArray &method, const QString &url, std::chrono::milliseconds timeout)
{
    // Abandon first: even a send that fails must not leave an older exchange to answer later.
    abandonExchange();

    if (!QSslSocket::supportsSsl())
        throw ServiceError(
            QStringLiteral("This computer has no TLS support, so the calculator service cannot be reached."));
    const QUrl target(url, QUrl::StrictMode);
    if (!isHttpsUrl(target) || !target.userInfo().isEmpty())
        throw ServiceError(
            QStringLiteral("The calculator service address \"%1\" is not a valid HTTPS address.").arg(url));

    m_exchange = Exchange{method, url, target};
    m_deadline.start(timeout);
    emit ExchangeStarted(url);
    request(target);
}

void MyURLConnection::ConnectAhead()
{
    const QUrl service(QStringLiteral("https://") + m_host, QUrl::StrictMode);
    if (!isHttpsUrl(service) || (m_link && !m_link->isSpoilt()))
        return;
    connectionTo(service);
}

const QSslConfiguration &MyURLConnection::tls()
{
    if (!m_tls)
        m_tls = tlsTrusting(m_extraRootsPem);
    return *m_tls;
}

HttpConnection *MyURLConnection::connectionTo(const QUrl &target)
{
    const QString host = target.host();
    const quint16 port = quint16(target.port(443));
    if (m_link && m_link->isIdle() && m_link->host() == host && m_link->port() == port)
        return m_link;
    dropLink();
    m_link = new HttpConnection(host, port, tls(), this);
    connect(m_link, &HttpConnection::finished, this, &MyURLConnection::responded);
    connect(m_link, &HttpConnection::failed, this, &MyURLConnection::broke);
    return m_link;
}

void MyURLConnection::request(const QUrl &target)
{
    m_exchange->target = target;
    connectionTo(target)->start(requestFor(m_exchange->method, target));
}

void MyURLConnection::responded(const HttpResponseReader &response)
{
    if (!m_exchange)
        return;
    const QByteArray location = response.header("Location");
    if (isRedirect(response.status()) && !location.isEmpty()) {
        const QUrl next = m_exchange->target.resolved(QUrl(QString::fromLatin1(location), QUrl::StrictMode));
        // Never down to plain HTTP or another scheme, and never with credentials in the URL.
        if (++m_exchange->redirects > maxRedirects || !isHttpsUrl(next) || !next.userInfo().isEmpty())
            endExchange();
        else
            request(next);
        return;
    }
    const QString url = m_exchange->requestedUrl;
    endExchange();
    emit ContentReceived(url, response.status(), response.body());
}

void MyURLConnection::broke(bool nothingReceived)
{
    if (!m_exchange)
        return;
    // A kept-alive connection may have been closed by the server just as the request went out:
    // send it once more on a new connection, as browsers do for a GET.
    const bool sendAgain = nothingReceived && !m_exchange->retried && m_link->hasCarriedExchanges();
    if (sendAgain) {
        m_exchange->retried = true;
        request(m_exchange->target);
        return;
    }
    endExchange();
}

void MyURLConnection::endExchange()
{
    m_deadline.stop();
    m_exchange.reset();
}

void MyURLConnection::abandonExchange()
{
    if (!m_exchange)
        return;
    endExchange();
    // HTTP/1.1 cannot call a request back: the connection carrying it goes with it.
    if (m_link && !m_link->isIdle())
        dropLink();
}

void MyURLConnection::dropLink()
{
    if (!m_link)
        return;
    m_link->disconnect(this); // nothing it says while it closes concerns us any more
    m_link->deleteLater();
    m_link = nullptr;
}
