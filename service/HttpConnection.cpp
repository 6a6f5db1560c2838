#include "HttpConnection.h"

#include "ExchangeDeadline.h"
#include "ProxyChoice.h"
#include "SocketHandOver.h"
#include "SocketRace.h"

#include <QHostAddress>

HttpConnection::HttpConnection(const QString &host, quint16 port, const QSslConfiguration &tls,
                               const ExchangeDeadline &clock, QObject *parent)
    : HttpConnection(host, port, clock, parent, false)
{
    secure(tls);
}

HttpConnection::HttpConnection(const QString &host, quint16 port, const ExchangeDeadline &clock, QObject *parent)
    : HttpConnection(host, port, clock, parent, ProxyChoice::forHost(host).type() == QNetworkProxy::NoProxy)
{
}

HttpConnection::HttpConnection(const QString &host, quint16 port, const ExchangeDeadline &clock, QObject *parent,
                               bool openAhead)
    : QObject(parent)
    , m_host(host)
    , m_port(port)
    , m_handshakeClock(clock.another(this))
{
    // The one clock of its handshake: what counts as stalled is decided here, and said.
    connect(m_handshakeClock, &ExchangeDeadline::Passed, this, [this] {
        if (isSecured() || m_spoilt)
            return;
        m_handshakeOverdue = true;
        emit handshakeStalled();
    });
    m_handshakeClock->start(handshakeGrace);
    if (!openAhead)
        return;
    m_opened = new SocketHandOver(host, port, this);
    connect(m_opened, &SocketHandOver::connected, this, [this] {
        if (m_policy)
            secureOpened();
    });
    connect(m_opened, &SocketHandOver::failed, this, [this] {
        dropOpened();
        if (m_policy && !m_race && !m_socket)
            race();
    });
}

void HttpConnection::secure(const QSslConfiguration &tls)
{
    m_policy.emplace(tls, m_host);
    m_proxy = ProxyChoice::forHost(m_host);
    if (m_spoilt)
        return;
    if (m_opened) {
        if (m_opened->isConnected()) {
            secureOpened();
            return;
        }
        // Still connecting a racing attempt's delay from now, it is raced by the host's addresses:
        // it may have taken a broken route.
        QTimer::singleShot(SocketRace::attemptDelay, this, [this] {
            if (m_opened && !m_race && !m_socket)
                race();
        });
        return;
    }
    // A proxy resolves the name itself, and an address has nothing to race.
    if (m_proxy.type() != QNetworkProxy::NoProxy || !QHostAddress(m_host).isNull()) {
        adopt(newSocket());
        m_socket->connectToHostEncrypted(m_host, m_port);
        return;
    }
    race();
}

QSslSocket *HttpConnection::newSocket() const
{
    QSslSocket *socket = m_policy->socket();
    socket->setProxy(m_proxy);
    return socket;
}

void HttpConnection::race()
{
    const auto socketFor = [this] { return newSocket(); };
    m_race = new SocketRace(m_host, m_port, socketFor, this);
    connect(m_race, &SocketRace::won, this, [this](QSslSocket *socket) {
        m_race->deleteLater();
        dropOpened();
        adopt(socket);
    });
    connect(m_race, &SocketRace::lost, this, [this](QAbstractSocket::SocketError error) {
        if (!m_opened) {
            broke(error);
            return;
        }
        // The socket opened ahead may still connect; if it fails too, the addresses are raced again.
        m_race->deleteLater();
        m_race = nullptr;
    });
}

void HttpConnection::secureOpened()
{
    QSslSocket *socket = m_opened->handOver(*m_policy);
    dropOpened();
    if (!socket) {
        if (!m_race)
            race();
        return;
    }
    if (m_race) {
        m_race->disconnect(this);
        m_race->deleteLater();
        m_race = nullptr;
    }
    adopt(socket);
    // As connectToHostEncrypted would: the name the certificate must name is the socket's peer
    // verify name, set with the rest of its configuration.
    socket->startClientEncryption();
}

void HttpConnection::dropOpened()
{
    if (!m_opened)
        return;
    m_opened->disconnect(this);
    m_opened->abort();
    m_opened->deleteLater();
    m_opened = nullptr;
}

HttpConnection::~HttpConnection()
{
    // The socket closes as it goes, after the members its signals would reach are gone.
    if (m_socket)
        m_socket->disconnect(this);
}

void HttpConnection::adopt(QSslSocket *socket)
{
    m_socket = socket;
    m_socket->setParent(this);
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QSslSocket::connected, this,
            [this] { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(m_socket, &QSslSocket::encrypted, this, &HttpConnection::secured);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpConnection::readResponse);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpConnection::closedByServer);
    connect(m_socket, &QSslSocket::errorOccurred, this, &HttpConnection::broke);
    connect(m_socket, &QSslSocket::alertReceived, this, &HttpConnection::alerted);
}

void HttpConnection::start(const QByteArray &request)
{
    m_busy = true;
    m_received = false;
    m_response = HttpResponseReader();
    if (isSecured())
        m_socket->write(request);
    else
        m_unsent = request;
}

void HttpConnection::withdraw()
{
    if (!holdsUnsentRequest())
        return;
    m_unsent.clear();
    m_busy = false;
}

void HttpConnection::secured()
{
    if (!m_policy->certifies(m_socket->peerCertificate())) {
        fail();
        spoil();
        return;
    }
    m_idle.start();
    if (holdsUnsentRequest())
        m_socket->write(std::exchange(m_unsent, {}));
    else
        emit ready();
}

void HttpConnection::readResponse()
{
    const QByteArray bytes = m_socket->readAll();
    if (!m_busy) {
        spoil(); // whatever comes unasked could be taken for the answer to the next request
        return;
    }
    m_received = true;
    switch (m_response.feed(bytes)) {
    case HttpResponseReader::State::Complete:
        finish();
        break;
    case HttpResponseReader::State::Failed:
        fail();
        break;
    case HttpResponseReader::State::Reading:
        break;
    }
}

void HttpConnection::alerted(QSsl::AlertLevel, QSsl::AlertType type)
{
    // The server's close_notify ends the connection, even while it leaves TCP open. The socket is
    // still reading what came before it: the end is taken once that has been read.
    if (type == QSsl::AlertType::CloseNotify) {
        m_closeNotified = true;
        QMetaObject::invokeMethod(this, &HttpConnection::closedByServer, Qt::QueuedConnection);
    }
}

void HttpConnection::closedByServer()
{
    if (m_spoilt)
        return; // already ended: close_notify first, then TCP
    const bool idle = !m_busy && isSecured();
    // Only close_notify proves the end of a body that runs to the end of the connection: the end
    // of TCP alone can be forged on the path to cut the body short.
    const auto end = m_closeNotified ? HttpResponseReader::End::Orderly : HttpResponseReader::End::Cut;
    if (m_busy && m_response.closed(end) == HttpResponseReader::State::Complete)
        finish();
    else
        fail();
    spoil();
    if (idle)
        emit closedWhileIdle(std::chrono::milliseconds(m_idle.elapsed()));
}

void HttpConnection::broke(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return; // the connection's end, which closedByServer reads
    fail();
    spoil();
}

void HttpConnection::finish()
{
    // Handed over before it is told: a receiver may start the next exchange here at once.
    const HttpResponseReader response = std::exchange(m_response, {});
    m_busy = false;
    m_idle.start();
    ++m_exchanges;
    if (!response.connectionReusable())
        spoil();
    emit finished(response);
    if (isIdle())
        emit ready();
}

void HttpConnection::fail()
{
    if (!m_busy)
        return;
    m_busy = false;
    spoil();
    emit failed(!m_received);
}

void HttpConnection::spoil()
{
    if (m_spoilt)
        return;
    m_spoilt = true;
    m_unsent.clear();
    if (m_socket)
        m_socket->abort();
    dropOpened();
    if (m_race) {
        m_race->disconnect(this); // no attempt goes on for it
        m_race->deleteLater();
    }
}
