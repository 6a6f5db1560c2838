#include "ExchangeProbe.h"

#include "MyURLConnection.h"

#include <QTest>

ExchangeProbe::ExchangeProbe(const MyURLConnection &connection)
    : m_connection(connection)
{
    connect(&connection, &MyURLConnection::ExchangeStarted, this, [this] { ++m_started; });
}

int ExchangeProbe::inProgress() const
{
    return m_connection.isBusy() ? 1 : 0;
}

bool ExchangeProbe::waitUntilEnded(std::chrono::milliseconds limit) const
{
    return QTest::qWaitFor([this] { return !m_connection.isBusy(); }, int(limit.count()));
}
