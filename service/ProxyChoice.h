#pragma once

#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QString>

// Which proxy a connection to a host goes through, chosen from the environment as curl chooses
// for HTTPS: https_proxy or HTTPS_PROXY, else all_proxy or ALL_PROXY, unless no_proxy or
// NO_PROXY lists the host. http_proxy is for plain HTTP and is not read. Loopback hosts never
// go through a proxy. The proxy only carries the TLS connection: the host and its certificate
// are checked end to end as without one.
namespace ProxyChoice {

QNetworkProxy forHost(const QString &host,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace ProxyChoice
