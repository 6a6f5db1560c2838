#include "ServerSession.h"

ServerSession::ServerSession(QSslSocket *socket, const HttpsServer::Handler &handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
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
