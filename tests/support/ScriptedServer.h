#pragma once

#include "HttpsServer.h"
#include "ServiceEndpoint.h"

#include <QList>

// An in-process HTTPS server for tests: answers with the scripted responses in turn, then like
// the stand-in service, and records every request it receives.
class ScriptedServer
{
public:
    explicit ScriptedServer(const QString &leaf = QStringLiteral("localhost"));

    void script(const HttpResponse &response) { m_script.append(response); }
    const QList<HttpRequest> &requests() const { return m_requests; }
    quint16 port() const { return m_server.port(); }

    // How the program under test reaches this server and trusts its certificate.
    ServiceEndpoint endpoint() const;

private:
    QList<HttpResponse> m_script;
    QList<HttpRequest> m_requests;
    HttpsServer m_server;
};
