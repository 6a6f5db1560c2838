#pragma once

#include "HttpExchange.h"
#include "ScriptedResponse.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <chrono>
#include <functional>

// One client connection of a test server: reads requests one after another and delivers each
// response the way its script says (late, dripped, cut short, mis-announced or never). Deletes
// itself when the client goes away.
class ScriptedSession : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<ScriptedResponse(const HttpRequest &)>;

    // A session idle for the server's idle timeout (no response under way) is closed, as a server's
    // keep-alive timeout would; zero keeps it open. The setting is read each time it falls idle.
    ScriptedSession(QSslSocket *socket, Handler handler, const std::chrono::milliseconds &idleTimeout, QObject *parent);

    // Secured and open, with no request under way or part-received: the client can send at once.
    bool isReady() const;

private:
    void readRequests();
    void startResponse(const ScriptedResponse &scripted);
    void writeHead();
    void dripByte();
    void finishResponse();
    void reset();
    void fallIdle();
    qsizetype bodyBytesToSend() const;

    QPointer<QSslSocket> m_socket;
    Handler m_handler;
    QByteArray m_received;
    bool m_busy = false; // a response is being delivered; further requests wait
    ScriptedResponse m_scripted;
    qsizetype m_sent = 0; // body bytes written so far
    QTimer m_timer;
    const std::chrono::milliseconds &m_idleTimeoutSetting;
    QTimer m_idleTimeout;
};
