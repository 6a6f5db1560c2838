#pragma once

#include <QObject>

#include <chrono>

class MyURLConnection;
class QNetworkAccessManager;

// Counts a connection's requests where they are made, in its network manager: every request it
// starts counts once, whether it completes, fails or is abandoned for a newer one.
class ExchangeProbe : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeProbe(const MyURLConnection &connection);

    // Requests started so far, ended or in progress.
    int sends() const { return m_ended + inProgress(); }
    int inProgress() const;

    // Waits until no request is in progress; false if one still is after the limit.
    bool waitUntilEnded(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    QNetworkAccessManager *m_manager;
    int m_ended = 0;
};
