#include "HttpsServer.h"

#include "ServerSession.h"

HttpsServer::HttpsServer(const QSslConfiguration &tls, HttpHandler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    m_server.setSslConfiguration(tls);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            connect(new ServerSession(qobject_cast<QSslSocket *>(socket), m_handler, this),
                    &ServerSession::responseSent, this, &HttpsServer::responseSent);
    });
}

bool HttpsServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 HttpsServer::port() const
{
    return m_server.serverPort();
}

QString HttpsServer::errorString() const
{
    return m_server.errorString();
}
