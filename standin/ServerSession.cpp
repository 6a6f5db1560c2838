#include "ServerSession.h"

ServerSession::ServerSession(QSslSocket *socket, const HttpsServer::Handler &handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
{
    socket->setParent(this);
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
    HttpRequest request;
    for (;;) {
        switch (HttpMessage::takeRequest(m_received, request)) {
        case HttpMessage::Parse::Incomplete:
            return;
        case HttpMessage::Parse::Malformed:
            m_socket->disconnectFromHost();
            return;
        case HttpMessage::Parse::Complete: {
            const HttpResponse response = m_handler(request);
            m_socket->write(HttpMessage::head(response, response.body.size()) + response.body);
            emit responseSent();
            break;
        }
        }
    }
}
