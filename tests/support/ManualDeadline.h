#pragma once

#include "ExchangeDeadline.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <memory>

// A deadline on a clock the test turns by hand, so that a minute passes in one call. The deadlines
// made from it with another() (a handshake's grace, the window's patience) keep the same clock:
// turning it by any of them moves it for all.
class ManualDeadline : public ExchangeDeadline
{
    Q_OBJECT

public:
    ManualDeadline();

    void start(std::chrono::milliseconds timeout) override;
    void stop() override;
    ExchangeDeadline *another(QObject *parent) const override;

    // Moves the clock on; each deadline on it whose time runs out meanwhile passes, in the order
    // they run out, at its own moment (what one that passes starts can pass within the same turn).
    void advance(std::chrono::milliseconds by);
    bool isRunning() const { return m_running; }

private:
    struct Clock
    {
        std::chrono::milliseconds now{0};
        QList<QPointer<ManualDeadline>> deadlines;
    };

    ManualDeadline(const std::shared_ptr<Clock> &clock, QObject *parent);

    std::shared_ptr<Clock> m_clock;
    std::chrono::milliseconds m_due{0};
    bool m_running = false;
};
