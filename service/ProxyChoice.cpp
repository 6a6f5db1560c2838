#include "ProxyChoice.h"

#include <QHostAddress>
#include <QUrl>

namespace {

QString firstSet(const QProcessEnvironment &environment, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString value = environment.value(QLatin1String(name)).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool isLoopback(const QString &host)
{
    const QHostAddress address(host);
    return host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost"))
        || (!address.isNull() && address.isLoopback());
}

// no_proxy: names, each covering itself and every name under it ("example.org" and
// ".example.org" both cover "a.example.org"), or "*" for every host.
bool exempted(const QString &host, const QString &noProxy)
{
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry == QLatin1String("*"))
            return true;
        if (entry.startsWith(QLatin1Char('.')))
            entry.remove(0, 1);
        if (!entry.isEmpty() && (host == entry || host.endsWith(QLatin1Char('.') + entry)))
            return true;
    }
    return false;
}

} // namespace

namespace ProxyChoice {

QNetworkProxy forHost(const QString &host, const QProcessEnvironment &environment)
{
    const QString name = host.toLower();
    const QString given = firstSet(environment, {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"});
    if (given.isEmpty() || isLoopback(name) || exempted(name, firstSet(environment, {"no_proxy", "NO_PROXY"})))
        return QNetworkProxy(QNetworkProxy::NoProxy);

    // As curl: without a scheme the proxy speaks HTTP, and without a port it listens on 1080.
    const QUrl url(given.contains(QLatin1String("://")) ? given : QLatin1String("http://") + given);
    const QString scheme = url.scheme().toLower();
    QNetworkProxy::ProxyType type = QNetworkProxy::NoProxy;
    if (scheme == QLatin1String("http"))
        type = QNetworkProxy::HttpProxy;
    else if (scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h"))
        type = QNetworkProxy::Socks5Proxy;
    if (type == QNetworkProxy::NoProxy || url.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy); // a kind of proxy Qt cannot speak
    QNetworkProxy proxy(type, url.host(), quint16(url.port(1080)), url.userName(), url.password());
    // Qt would add "User-Agent: Mozilla/5.0" to the CONNECT request; nothing is said
    // there that the request itself does not say.
    proxy.setRawHeader("User-Agent", QByteArray(""));
    return proxy;
}

} // namespace ProxyChoice
