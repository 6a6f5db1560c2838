#include "SocketRace.h"

#include <QHostInfo>
#include <QSslSocket>

namespace {

QList<QHostAddress> interleaved(const QList<QHostAddress> &addresses)
{
    QList<QHostAddress> first;
    QList<QHostAddress> other;
    for (const QHostAddress &address : addresses)
        (address.protocol() == addresses.constFirst().protocol() ? first : other).append(address);
    QList<QHostAddress> turns;
    for (qsizetype i = 0; i < qMax(first.size(), other.size()); ++i) {
        if (i < first.size())
            turns.append(first.at(i));
        if (i < other.size())
            turns.append(other.at(i));
    }
    return turns;
}

} // namespace

SocketRace::SocketRace(const QString &host, quint16 port, std::function<QSslSocket *()> socketFor, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_port(port)
    , m_socketFor(std::move(socketFor))
    , m_nextAttempt(this)
{
    m_nextAttempt.setSingleShot(true);
    m_nextAttempt.setInterval(attemptDelay);
    connect(&m_nextAttempt, &QTimer::timeout, this, &SocketRace::attempt);
    // By the slot's name: Qt 6.4.2 leaks the call object of a pointer to member when the program
    // ends during the lookup (seen under LeakSanitizer; not tried on 6.8; no Qt bug report found).
    m_lookup = QHostInfo::lookupHost(host, this, SLOT(resolved(QHostInfo)));
}

SocketRace::~SocketRace()
{
    // A lookup still running would hold on to its call back here until the program ends.
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
}

void SocketRace::resolved(const QHostInfo &info)
{
    m_lookup = -1;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        emit lost(QAbstractSocket::HostNotFoundError);
        return;
    }
    m_addresses = interleaved(info.addresses());
    attempt();
}

void SocketRace::attempt()
{
    if (m_tried >= m_addresses.size())
        return;
    QSslSocket *socket = m_socketFor();
    socket->setParent(this);
    m_attempts.append(socket);
    connect(socket, &QSslSocket::connected, this, [this, socket] { connected(socket); });
    connect(socket, &QSslSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError error) { attemptFailed(socket, error); });
    socket->connectToHostEncrypted(m_addresses.at(m_tried++).toString(), m_port, m_host);
    m_nextAttempt.start();
}

void SocketRace::attemptFailed(QSslSocket *socket, QAbstractSocket::SocketError error)
{
    m_attempts.removeOne(socket);
    socket->disconnect(this);
    socket->deleteLater();
    // A refused or unreachable address need not wait its turn out.
    if (m_tried < m_addresses.size())
        attempt();
    else if (m_attempts.isEmpty())
        emit lost(error);
}

void SocketRace::connected(QSslSocket *winner)
{
    m_nextAttempt.stop();
    m_attempts.removeOne(winner);
    winner->disconnect(this);
    for (QSslSocket *loser : std::as_const(m_attempts)) {
        loser->disconnect(this);
        loser->abort();
        loser->deleteLater();
    }
    m_attempts.clear();
    emit won(winner);
}
