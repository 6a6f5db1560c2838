#include "ConnectProxy.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

ConnectProxy::ConnectProxy(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            tunnel(client);
    });
    m_server.listen(QHostAddress::LocalHost);
}

void ConnectProxy::tunnel(QTcpSocket *client)
{
    auto *upstream = new QTcpSocket(client);
    auto head = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, head] {
        if (upstream->state() != QAbstractSocket::UnconnectedState) {
            upstream->write(client->readAll());
            return;
        }
        *head += client->readAll();
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_requests.append(head->left(end + 4));
        static const QRegularExpression connectLine(QStringLiteral("^CONNECT [^ :]+:([0-9]+) HTTP/1\\.1\r\n"));
        const QRegularExpressionMatch match = connectLine.match(QString::fromLatin1(*head));
        if (!match.hasMatch()) {
            client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        const QByteArray early = head->mid(end + 4);
        connect(upstream, &QTcpSocket::connected, client, [client, upstream, early] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            upstream->write(early);
        });
        upstream->connectToHost(QHostAddress::LocalHost, quint16(match.captured(1).toUInt()));
    });
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}
