#include "ScriptedServer.h"

#include "ScriptedSession.h"
#include "StandinCalculator.h"
#include "TestCertificates.h"

ScriptedServer::ScriptedServer(const QString &leaf)
{
    m_server.setSslConfiguration(TestCertificates::serverTls(leaf));
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            new ScriptedSession(
                qobject_cast<QSslSocket *>(socket), [this](const HttpRequest &request) { return respond(request); },
                &m_server);
    });
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("test server cannot listen: %s", qPrintable(m_server.errorString()));
}

ScriptedResponse ScriptedServer::respond(const HttpRequest &request)
{
    m_requests.append(request);
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    ScriptedResponse standin;
    standin.response = StandinCalculator::answer(request);
    return standin;
}

ServiceEndpoint ScriptedServer::endpoint() const
{
    return {QStringLiteral("localhost:%1").arg(port()), TestCertificates::trustedRootPem()};
}
