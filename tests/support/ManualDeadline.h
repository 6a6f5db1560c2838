#pragma once

#include "ExchangeDeadline.h"

#include <chrono>

// A deadline on a clock the test turns by hand, so that a minute passes in one call.
class ManualDeadline : public ExchangeDeadline
{
    Q_OBJECT

public:
    void start(std::chrono::milliseconds timeout) override;
    void stop() override;

    // Moves the clock on; Passed follows when the time started has run out.
    void advance(std::chrono::milliseconds by);
    bool isRunning() const { return m_running; }

private:
    std::chrono::milliseconds m_left{0};
    bool m_running = false;
};
