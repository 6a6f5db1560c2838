#include "MyURLConnection.h"

#include "ServiceError.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QUrl>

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

// True when the server's response arrived whole: HTTP error statuses count, but a transport
// failure (refused, TLS rejected, cut short, cancelled) or a broken response does not.
bool isCompleteResponse(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    const bool transportFailure = (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
    return !transportFailure && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace

MyURLConnection::MyURLConnection(const ServiceEndpoint &endpoint, QObject *owner)
    : QObject(owner)
    , m_host(endpoint.host)
    , m_extraRootsPem(endpoint.extraRootsPem)
    , m_manager(this)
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
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        throw ServiceError(
            QStringLiteral("The calculator service address \"%1\" is not a valid HTTPS address.").arg(url));

    if (!m_tls)
        m_tls = tlsTrusting(m_extraRootsPem);
    QNetworkRequest request(target);
    request.setSslConfiguration(*m_tls);
    QNetworkReply *reply = m_manager.sendCustomRequest(request, method);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { finishExchange(reply, url); });
    m_deadline.start(timeout);
}

void MyURLConnection::abandonExchange()
{
    m_deadline.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // abort() finishes the reply before it returns, so cut it off from us first.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void MyURLConnection::finishExchange(QNetworkReply *reply, const QString &url)
{
    m_deadline.stop();
    m_reply = nullptr;
    reply->deleteLater();
    if (isCompleteResponse(*reply))
        emit ContentReceived(url, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
}
