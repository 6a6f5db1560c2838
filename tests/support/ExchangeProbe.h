#pragma once

#include <QObject>

#include <chrono>

class MyURLConnection;

// Counts a connection's exchanges where they start: every send that starts one counts once,
// whether it completes, fails or is abandoned for a newer one.
class ExchangeProbe : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeProbe(const MyURLConnection &connection);

    // Exchanges started so far, ended or in progress.
    int sends() const { return m_started; }
    int inProgress() const;

    // Waits until no exchange is in progress; false if one still is after the limit.
    bool waitUntilEnded(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    const MyURLConnection &m_connection;
    int m_started = 0;
};
