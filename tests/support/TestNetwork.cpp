#include "TestNetwork.h"

#include "HttpConnection.h"
#include "MyURLConnection.h"
#include "ScriptedServer.h"

#include <QTcpServer>
#include <QTest>

#include <algorithm>

namespace TestNetwork {

quint16 closedPort()
{
    QTcpServer placeholder;
    if (!placeholder.listen(QHostAddress::LocalHost))
        qFatal("cannot find a free port");
    return placeholder.serverPort();
}

bool hasIdleConnection(const MyURLConnection &connection)
{
    const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
    return std::any_of(links.cbegin(), links.cend(), [](const HttpConnection *link) { return link->isIdle(); });
}

bool everyConnectionIdle(const MyURLConnection &connection)
{
    const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
    return std::all_of(links.cbegin(), links.cend(), [](const HttpConnection *link) { return link->isIdle(); });
}

int openConnections(const MyURLConnection &connection)
{
    const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
    return int(
        std::count_if(links.cbegin(), links.cend(), [](const HttpConnection *link) { return !link->isSpoilt(); }));
}

bool hasOverdueHandshake(const MyURLConnection &connection)
{
    const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
    return std::any_of(links.cbegin(), links.cend(),
                       [](const HttpConnection *link) { return link->isHandshakeOverdue(); });
}

bool holdsUnsentRequest(const MyURLConnection &connection)
{
    const QList<HttpConnection *> links = connection.findChildren<HttpConnection *>();
    return std::any_of(links.cbegin(), links.cend(),
                       [](const HttpConnection *link) { return link->holdsUnsentRequest(); });
}

bool connectedAhead(MyURLConnection &connection, const ScriptedServer &server, std::chrono::milliseconds limit)
{
    connection.ConnectAhead(); // which does nothing while one is open or opening
    return QTest::qWaitFor([&server] { return server.connectionsReady() > 0; }, int(limit.count()));
}

} // namespace TestNetwork
