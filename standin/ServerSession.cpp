#include "ServerSession.h"

#include <utility>

ServerSession::ServerSession(QSslSocket *socket, HttpHandler handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
{
    adopt(socket, this);
    connect(socket, &QSslSocket::readyRead, this, &ServerSession::readRequests);
}

void ServerSession::adopt(QSslSocket *socket, QObject *session)
{
    socket->setParent(session);
    QObject::connect(socket, &QSslSocket::disconnected, session, &QObject::deleteLater);
    // A client that rejects our certificate aborts the handshake; nothing more to do then.
    QObject::connect(socket, &QSslSocket::errorOccurred, session, [socket, session] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            session->deleteLater();
    });
}

bool ServerSession::takeRequest(QSslSocket *socket, QByteArray &received, HttpRequest &request)
{
    switch (HttpMessage::takeRequest(received, request)) {
    case HttpMessage::Parse::Complete:
        return true;
    case HttpMessage::Parse::Malformed:
        socket->disconnectFromHost();
        return false;
    case HttpMessage::Parse::Incomplete:
        break;
    }
    return false;
}

void ServerSession::readRequests()
{
    m_received += m_socket->readAll();
    HttpRequest request;
    while (takeRequest(m_socket, m_received, request)) {
        const HttpResponse response = m_handler(request);
        m_socket->write(HttpMessage::head(response, response.body.size()) + response.body);
        emit responseSent();
    }
}
