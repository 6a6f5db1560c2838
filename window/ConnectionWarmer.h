#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>

class MyURLConnection;
class QWidget;

// Keeps a secured connection to the service ready for the user's next action, sending nothing:
// opened once the window's first frame is drawn, again on each activation, and again when the
// server closes it, at once while the user is about (the window shown, and used in the last few
// minutes), otherwise at the first sign of the user's return (a key, the pointer, the focus). A
// server that closes a connection within seconds is not reconnected until the user asks, and no
// server close brings more than one new connection.
class ConnectionWarmer : public QObject
{
    Q_OBJECT

public:
    // Reconnected at once only if the user did something in the window this recently.
    static constexpr std::chrono::minutes recentUse{5};
    // A server that closes a connection idle for less than this gets none ahead.
    static constexpr std::chrono::seconds shortestIdle{1};

    ConnectionWarmer(QWidget *window, MyURLConnection *connection);

    // The window's first frame is drawn: connects ahead, and watches the user from now on.
    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOnScreen() const;
    void userActed(bool activated);
    void wentCold(std::chrono::milliseconds idleFor);
    void warm();

    QWidget *const m_window; // the parent
    QPointer<MyURLConnection> m_connection; // a sibling, which may go first as the window closes
    QElapsedTimer m_sinceUserActed;
    bool m_cold = false; // the server closed the connection and none was opened since
    bool m_reconnected = false; // reconnected at a server's close since the user last acted
};
