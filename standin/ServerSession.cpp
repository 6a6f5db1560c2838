#include "ServerSession.h"

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

qsizetype bodyBytesToSend(const HttpResponse &response)
{
    return response.cutAfter >= 0 ? qMin(response.cutAfter, response.body.size()) : response.body.size();
}

} // namespace

ServerSession::ServerSession(QSslSocket *socket, const HttpsServer::Handler &handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
{
    socket->setParent(this);
    m_timer.setSingleShot(true);
    connect(socket, &QSslSocket::readyRead, this, &ServerSession::readRequests);
    connect(socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    // A client that rejects our certificate aborts the handshake; nothing more to do then.
    connect(socket, &QSslSocket::errorOccurred, this, [this] {
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            deleteLater();
    });
}

void ServerSession::readRequests()
{
    m_received += m_socket->readAll();
    if (m_busy)
        return;
    const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray requestLine = m_received.left(m_received.indexOf("\r\n"));
    m_received.remove(0, headEnd + 4);

    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3) {
        m_socket->disconnectFromHost();
        return;
    }
    startResponse(m_handler(HttpRequest{parts.at(0), parts.at(1)}));
}

void ServerSession::startResponse(const HttpResponse &response)
{
    m_busy = true;
    m_response = response;
    m_sent = 0;
    if (response.hold)
        return;
    m_timer.disconnect();
    connect(&m_timer, &QTimer::timeout, this, &ServerSession::writeResponse);
    m_timer.start(response.delay);
}

void ServerSession::writeResponse()
{
    const qsizetype length = m_response.declaredLength >= 0 ? m_response.declaredLength : m_response.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' + reasonPhrase(m_response.status)
        + "\r\nContent-Type: " + m_response.contentType + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
    for (const auto &[name, value] : std::as_const(m_response.headers))
        head += name + ": " + value + "\r\n";
    m_socket->write(head + "\r\n");

    if (m_response.dripInterval.count() > 0) {
        m_timer.disconnect();
        connect(&m_timer, &QTimer::timeout, this, &ServerSession::dripByte);
        m_timer.start(m_response.dripInterval);
        return;
    }
    m_sent = bodyBytesToSend(m_response);
    m_socket->write(m_response.body.left(m_sent));
    finishResponse();
}

void ServerSession::dripByte()
{
    if (m_sent < bodyBytesToSend(m_response)) {
        m_socket->write(m_response.body.mid(m_sent, 1));
        ++m_sent;
        m_timer.start(m_response.dripInterval);
        return;
    }
    finishResponse();
}

void ServerSession::finishResponse()
{
    if (m_sent < m_response.body.size() || m_response.declaredLength >= 0) {
        m_socket->disconnectFromHost(); // a cut-short or mis-announced body ends the connection
        return;
    }
    emit responseSent();
    m_busy = false;
    if (m_received.contains("\r\n\r\n"))
        readRequests();
}
