#pragma once

#include "HttpExchange.h"
#include "ScriptedResponse.h"
#include "ServiceEndpoint.h"

#include <QList>
#include <QSslServer>

// An in-process HTTPS server for tests, on the loopback interface: answers with the scripted
// responses in turn, then like the stand-in service, and records every request it receives.
class ScriptedServer
{
public:
    explicit ScriptedServer(const QString &leaf = QStringLiteral("localhost"));

    void script(const ScriptedResponse &response) { m_script.append(response); }
    const QList<HttpRequest> &requests() const { return m_requests; }
    quint16 port() const { return m_server.serverPort(); }

    // How the program under test reaches this server and trusts its certificate.
    ServiceEndpoint endpoint() const;

private:
    ScriptedResponse respond(const HttpRequest &request);

    QList<ScriptedResponse> m_script;
    QList<HttpRequest> m_requests;
    QSslServer m_server;
};
