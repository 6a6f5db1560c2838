#include "ExchangeProbe.h"

#include "MyURLConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

ExchangeProbe::ExchangeProbe(const MyURLConnection &connection)
    : m_manager(connection.findChild<QNetworkAccessManager *>())
{
    if (!m_manager)
        qFatal("the connection has no network manager");
    // Aborting a reply finishes it at once, so abandoned requests are counted too.
    connect(m_manager, &QNetworkAccessManager::finished, this, [this] { ++m_ended; });
}

int ExchangeProbe::inProgress() const
{
    int running = 0;
    for (const QNetworkReply *reply : m_manager->findChildren<QNetworkReply *>())
        running += reply->isFinished() ? 0 : 1;
    return running;
}

bool ExchangeProbe::waitUntilEnded(std::chrono::milliseconds limit) const
{
    return QTest::qWaitFor([this] { return inProgress() == 0; }, int(limit.count()));
}
