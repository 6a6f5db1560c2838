#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// When an exchange with the service has run out of time. It keeps time with a precise timer: a
// coarse one, Qt's default, may fire 5 % early or late, three seconds either way of a minute.
class ExchangeDeadline : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeDeadline(QObject *parent = nullptr);

    // Passed follows once the timeout has passed from now; a new start replaces the one before.
    virtual void start(std::chrono::milliseconds timeout);
    virtual void stop();

signals:
    void Passed();

private:
    QTimer m_timer;
};
