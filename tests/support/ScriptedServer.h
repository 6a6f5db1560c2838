#pragma once

#include "HttpExchange.h"
#include "ScriptedResponse.h"
#include "ServiceEndpoint.h"

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <chrono>
#include <functional>

// An in-process HTTPS server for tests, on the loopback interface: answers with the scripted
// responses in turn, then like the stand-in service, and records every request it receives. It
// can also leave the TLS handshakes of new connections unanswered.
class ScriptedServer
{
public:
    explicit ScriptedServer(const QString &leaf = QStringLiteral("localhost"));

    void script(const ScriptedResponse &response) { m_script.append(response); }
    const QList<HttpRequest> &requests() const { return m_requests; }
    quint16 port() const { return m_listener.serverPort(); }
    // The next connections are accepted and then never spoken to.
    void stallHandshakes(int connections) { m_stalls = connections; }
    // The next connections are accepted and their handshakes answered only after a while.
    void delayHandshakes(int connections, std::chrono::milliseconds by)
    {
        m_delays = connections;
        m_delay = by;
    }
    // From now on, a connection that carries nothing for this long is closed (zero: never).
    void closeIdleAfter(std::chrono::milliseconds after) { m_idleTimeout = after; }
    // Connections the server has accepted so far, and those still open.
    int connectionsAccepted() const { return m_accepted; }
    int connectionsOpen() const;
    // Open connections that are secured and carry nothing: a request sent now is answered at once.
    int connectionsReady() const;
    // The protocol that each connection agreed by ALPN, in the order they came ("" for none).
    const QList<QByteArray> &negotiatedProtocols() const { return m_protocols; }

    // How the program under test reaches this server and trusts its certificate.
    ServiceEndpoint endpoint() const;

private:
    // Hands each accepted socket to the server instead of queueing it.
    class Listener : public QTcpServer
    {
    public:
        std::function<void(qintptr)> accept;

    protected:
        void incomingConnection(qintptr descriptor) override { accept(descriptor); }
    };

    void accept(qintptr descriptor);
    ScriptedResponse respond(const HttpRequest &request);

    QSslConfiguration m_tls;
    QList<ScriptedResponse> m_script;
    QList<HttpRequest> m_requests;
    QList<QByteArray> m_protocols;
    int m_stalls = 0;
    int m_delays = 0;
    std::chrono::milliseconds m_delay{0};
    std::chrono::milliseconds m_idleTimeout{0};
    int m_accepted = 0;
    Listener m_listener;
};
