#pragma once

#include "ExchangeDeadline.h"

#include <chrono>

// The deadline a connection is given, counting its exchanges as the connection times them: every
// send that starts one starts the deadline once, whether the exchange completes, fails or is
// abandoned for a newer one, and every end stops it. The timing itself is left to the clock
// given, the real one unless a test turns one by hand.
class ExchangeProbe : public ExchangeDeadline
{
    Q_OBJECT

public:
    explicit ExchangeProbe(ExchangeDeadline *clock = new ExchangeDeadline);

    void start(std::chrono::milliseconds timeout) override;
    void stop() override;
    // On the clock given; what it times is not counted as an exchange.
    ExchangeDeadline *another(QObject *parent) const override;

    // Exchanges started so far, ended or in progress.
    int sends() const { return m_started; }
    int inProgress() const { return m_running ? 1 : 0; }

    // Waits until no exchange is in progress; false if one still is after the limit.
    bool waitUntilEnded(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    ExchangeDeadline *m_clock;
    int m_started = 0;
    bool m_running = false;
};
