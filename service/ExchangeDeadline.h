#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// When an exchange with the service has run out of time. It keeps time with a precise timer: a
// coarse one, Qt's default, may fire 5 % early or late, three seconds either way of a minute. The
// program's other waits on the service (a handshake's grace, the patience before "still waiting")
// are kept on the same clock as its exchanges, by deadlines made with another().
class ExchangeDeadline : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeDeadline(QObject *parent = nullptr);

    // Passed follows once the timeout has passed from now; a new start replaces the one before.
    virtual void start(std::chrono::milliseconds timeout);
    virtual void stop();
    // A new deadline, stopped, owned by the parent and kept by the same clock as this one.
    virtual ExchangeDeadline *another(QObject *parent) const;

signals:
    void Passed();

private:
    QTimer m_timer;
};
