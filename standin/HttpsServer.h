#pragma once

#include "HttpExchange.h"

#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>

// A small HTTPS/1.1 server on the loopback interface that answers each request with whatever
// its handler returns.
class HttpsServer : public QObject
{
    Q_OBJECT

public:
    HttpsServer(const QSslConfiguration &tls, HttpHandler handler, QObject *parent = nullptr);

    // Port 0 picks a free port. Returns false, with errorString() set, when that fails.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;

signals:
    // A whole response has been handed to its connection.
    void responseSent();

private:
    QSslServer m_server;
    HttpHandler m_handler;
};
