#pragma once

#include "ServiceEndpoint.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

// The window's one connection to the calculator service, reused for every request. At most one
// exchange is in progress: a new send abandons the one before, so a late reply to older inputs
// can never arrive after the answer to newer ones.
class MyURLConnection : public QObject
{
    Q_OBJECT

public:
    // The owner (the QObject parent) owns the connection; the connection only points back.
    MyURLConnection(const ServiceEndpoint &endpoint, QObject *owner);

    const QString &serviceHost() const { return m_host; }

    // Starts an exchange and returns at once. The timeout bounds the whole exchange, from now to
    // the reply's last byte. Throws ServiceError when the exchange cannot even start.
    void Send(const QByteArray &method, const QString &url, std::chrono::milliseconds timeout);

signals:
    // A response arrived complete, whatever its status. Transport failures raise nothing.
    void ContentReceived(const QString &url, int status, const QByteArray &body);

private:
    void abandonExchange();
    void finishExchange(QNetworkReply *reply, const QString &url);

    QString m_host;
    QByteArray m_extraRootsPem;
    std::optional<QSslConfiguration> m_tls; // made on the first send: loading TLS slows start-up
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
};
