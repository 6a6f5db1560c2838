#include "ScriptedSession.h"

#include "ServerSession.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

ScriptedSession::ScriptedSession(QSslSocket *socket, Handler handler, const std::chrono::milliseconds &idleTimeout,
                                 QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
    , m_idleTimeoutSetting(idleTimeout)
{
    ServerSession::adopt(socket, this);
    m_timer.setSingleShot(true);
    m_idleTimeout.setSingleShot(true);
    connect(&m_idleTimeout, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
    fallIdle();
    connect(socket, &QSslSocket::readyRead, this, &ScriptedSession::readRequests);
}

void ScriptedSession::readRequests()
{
    m_received += m_socket->readAll();
    HttpRequest request;
    if (!m_busy && ServerSession::takeRequest(m_socket, m_received, request))
        startResponse(m_handler(request));
}

void ScriptedSession::startResponse(const ScriptedResponse &scripted)
{
    if (scripted.dropRequest) {
        m_socket->disconnectFromHost();
        return;
    }
    m_busy = true;
    m_idleTimeout.stop();
    m_scripted = scripted;
    m_sent = 0;
    if (scripted.hold)
        return;
    m_timer.disconnect();
    connect(&m_timer, &QTimer::timeout, this, &ScriptedSession::writeHead);
    m_timer.start(scripted.delay);
}

qsizetype ScriptedSession::bodyBytesToSend() const
{
    const QByteArray &body = m_scripted.response.body;
    return m_scripted.cutAfter >= 0 ? qMin(m_scripted.cutAfter, body.size()) : body.size();
}

void ScriptedSession::writeHead()
{
    const QByteArray &body = m_scripted.response.body;
    m_socket->write(m_scripted.before);
    if (m_scripted.chunked) {
        HttpResponse response = m_scripted.response;
        response.headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
        QByteArray chunks = HttpMessage::head(response, -1);
        for (qsizetype at = 0; at < body.size(); at += 1000) {
            const QByteArray chunk = body.mid(at, 1000);
            chunks += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        m_socket->write(chunks + "0\r\n\r\n");
        m_sent = body.size();
        finishResponse();
        return;
    }
    m_socket->write(HttpMessage::head(m_scripted.response,
                                      m_scripted.declaredLength >= 0 ? m_scripted.declaredLength : body.size()));
    if (m_scripted.dripInterval.count() > 0) {
        m_timer.disconnect();
        connect(&m_timer, &QTimer::timeout, this, &ScriptedSession::dripByte);
        m_timer.start(m_scripted.dripInterval);
        return;
    }
    m_sent = bodyBytesToSend();
    m_socket->write(body.left(m_sent));
    finishResponse();
}

void ScriptedSession::dripByte()
{
    if (m_sent < bodyBytesToSend()) {
        m_socket->write(m_scripted.response.body.mid(m_sent, 1));
        ++m_sent;
        m_timer.start(m_scripted.dripInterval);
        return;
    }
    finishResponse();
}

void ScriptedSession::finishResponse()
{
    if (m_sent < m_scripted.response.body.size() || m_scripted.declaredLength >= 0) {
        m_socket->disconnectFromHost(); // a cut-short or mis-announced body ends the connection
        return;
    }
    m_busy = false;
    fallIdle();
    // What the server does once the exchange is over, a moment later, while the client is idle.
    if (!m_scripted.unasked.isEmpty() || m_scripted.then != ScriptedResponse::Then::KeepOpen) {
        QTimer::singleShot(50, this, [this, scripted = m_scripted] {
            if (!m_socket)
                return;
            m_socket->write(scripted.unasked);
            if (scripted.then == ScriptedResponse::Then::Close)
                m_socket->disconnectFromHost();
            else if (scripted.then == ScriptedResponse::Then::Reset)
                reset();
        });
    }
    readRequests(); // a request that came while this response was under way
}

bool ScriptedSession::isReady() const
{
    return m_socket && m_socket->isEncrypted() && m_socket->state() == QAbstractSocket::ConnectedState && !m_busy
        && m_received.isEmpty();
}

void ScriptedSession::fallIdle()
{
    if (m_idleTimeoutSetting.count() > 0)
        m_idleTimeout.start(m_idleTimeoutSetting);
}

void ScriptedSession::reset()
{
#ifdef Q_OS_UNIX
    // Lingering for no time makes closing send a reset instead of the orderly end.
    const linger none{1, 0};
    setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &none, sizeof none);
#endif
    m_socket->abort();
}
