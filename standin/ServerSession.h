#pragma once

#include "HttpsServer.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

// One client connection of the server: reads requests one after another and writes each
// response the way the handler scripted it. Deletes itself when the client goes away.
class ServerSession : public QObject
{
    Q_OBJECT

public:
    ServerSession(QSslSocket *socket, const HttpsServer::Handler &handler, QObject *parent);

signals:
    // The last byte of a whole response has been handed to the socket.
    void responseSent();

private:
    void readRequests();
    void startResponse(const HttpResponse &response);
    void writeResponse();
    void dripByte();
    void finishResponse();

    QPointer<QSslSocket> m_socket;
    const HttpsServer::Handler &m_handler;
    QByteArray m_received;
    bool m_busy = false; // a response is being delivered; further requests wait
    HttpResponse m_response;
    qsizetype m_sent = 0; // body bytes written so far
    QTimer m_timer;
};
