#include "ConnectionWarmer.h"

#include "MyURLConnection.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

ConnectionWarmer::ConnectionWarmer(QWidget *window, MyURLConnection *connection)
    : QObject(window)
    , m_window(window)
    , m_connection(connection)
{
    connect(m_connection, &MyURLConnection::WentCold, this, &ConnectionWarmer::wentCold);
}

void ConnectionWarmer::start()
{
    m_sinceUserActed.start();
    warm();
    // Input reaches the window's own window first, whichever widget it is for; activation is told
    // to the window itself.
    m_window->installEventFilter(this);
    if (QWindow *handle = m_window->windowHandle())
        handle->installEventFilter(this);
}

bool ConnectionWarmer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == m_window)
            userActed(true);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
        userActed(false);
        break;
    default:
        break;
    }
    return false;
}

bool ConnectionWarmer::isOnScreen() const
{
    return m_window->isVisible() && !m_window->isMinimized();
}

void ConnectionWarmer::userActed(bool activated)
{
    m_sinceUserActed.restart();
    m_reconnected = false;
    // Each activation warms, as a server may have closed the connection while the window was in
    // the background; any other sign of the user warms only a connection known to be closed.
    if (activated || std::exchange(m_cold, false))
        warm();
}

void ConnectionWarmer::wentCold(std::chrono::milliseconds idleFor)
{
    if (idleFor < shortestIdle)
        return; // a server that closes at once would be reconnected in a loop: the next request opens one
    if (isOnScreen() && !m_sinceUserActed.hasExpired(std::chrono::milliseconds(recentUse).count()) && !m_reconnected) {
        m_reconnected = true;
        warm();
    } else {
        m_cold = true;
    }
}

void ConnectionWarmer::warm()
{
    // Posted: neither an input event nor a paint is the place to open a connection.
    if (m_connection && isOnScreen())
        QTimer::singleShot(0, m_connection, &MyURLConnection::ConnectAhead);
}
