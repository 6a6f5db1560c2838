#pragma once

#include "HttpExchange.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>

// One client connection of the server: answers its requests one after another, keeping the
// connection open between them. Deletes itself when the client goes away.
class ServerSession : public QObject
{
    Q_OBJECT

public:
    ServerSession(QSslSocket *socket, HttpHandler handler, QObject *parent);

    // Makes the session own the client's socket and end when the client goes away or the
    // handshake fails; every kind of session the servers here run is set up this way.
    static void adopt(QSslSocket *socket, QObject *session);
    // Takes the next whole request from what the client has sent; a malformed one ends the
    // connection.
    static bool takeRequest(QSslSocket *socket, QByteArray &received, HttpRequest &request);

signals:
    // The last byte of a whole response has been handed to the socket.
    void responseSent();

private:
    void readRequests();

    QPointer<QSslSocket> m_socket;
    HttpHandler m_handler;
    QByteArray m_received;
};
