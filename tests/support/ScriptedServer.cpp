#include "ScriptedServer.h"

#include "StandinCalculator.h"
#include "TestCertificates.h"

ScriptedServer::ScriptedServer(const QString &leaf)
    : m_server(TestCertificates::serverTls(leaf), [this](const HttpRequest &request) {
        m_requests.append(request);
        return m_script.isEmpty() ? StandinCalculator::answer(request) : m_script.takeFirst();
    })
{
    if (!m_server.listen(0))
        qFatal("test server cannot listen: %s", qPrintable(m_server.errorString()));
}

ServiceEndpoint ScriptedServer::endpoint() const
{
    return {QStringLiteral("localhost:%1").arg(port()), TestCertificates::trustedRootPem()};
}
