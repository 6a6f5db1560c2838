#include "ScriptedServer.h"

#include "ScriptedSession.h"
#include "StandinCalculator.h"
#include "TestCertificates.h"

#include <QSslSocket>
#include <QTimer>

#include <algorithm>

ScriptedServer::ScriptedServer(const QString &leaf)
    : m_tls(TestCertificates::serverTls(leaf))
{
    // Offer both, so a client that asks for HTTP/2 would get it.
    m_tls.setAllowedNextProtocols({QByteArrayLiteral("h2"), QSslConfiguration::NextProtocolHttp1_1});
    m_listener.accept = [this](qintptr descriptor) { accept(descriptor); };
    if (!m_listener.listen(QHostAddress::LocalHost, 0))
        qFatal("test server cannot listen: %s", qPrintable(m_listener.errorString()));
}

void ScriptedServer::accept(qintptr descriptor)
{
    ++m_accepted;
    if (m_stalls > 0) {
        --m_stalls;
        auto *silent = new QTcpSocket(&m_listener);
        silent->setSocketDescriptor(descriptor);
        QObject::connect(silent, &QTcpSocket::disconnected, silent, &QObject::deleteLater);
        return;
    }
    auto *socket = new QSslSocket(&m_listener);
    socket->setSocketDescriptor(descriptor);
    socket->setSslConfiguration(m_tls);
    const int index = int(m_protocols.size());
    m_protocols.append(QByteArray());
    QObject::connect(socket, &QSslSocket::encrypted, socket, [this, socket, index] {
        m_protocols[index] = socket->sslConfiguration().nextNegotiatedProtocol();
    });
    const auto serve = [this, socket] {
        socket->startServerEncryption();
        new ScriptedSession(
            socket, [this](const HttpRequest &request) { return respond(request); }, m_idleTimeout, &m_listener);
    };
    if (m_delays > 0) {
        --m_delays;
        QTimer::singleShot(m_delay, socket, serve);
    } else {
        serve();
    }
}

int ScriptedServer::connectionsOpen() const
{
    int open = 0;
    for (const QTcpSocket *socket : m_listener.findChildren<QTcpSocket *>()) {
        if (qobject_cast<QSslSocket *>(socket->parent()))
            continue; // the plain socket inside a TLS one
        open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    return open;
}

int ScriptedServer::connectionsReady() const
{
    const QList<ScriptedSession *> sessions = m_listener.findChildren<ScriptedSession *>();
    return int(std::count_if(sessions.cbegin(), sessions.cend(),
                             [](const ScriptedSession *session) { return session->isReady(); }));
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
    return {QStringLiteral("localhost:%1").arg(port()), TestCertificates::trustedRootFile()};
}
