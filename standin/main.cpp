// datewell-standin PORT CERTIFICATE KEY
// A local stand-in for the calculator service, for development and demonstrations.

#include "HttpsServer.h"
#include "StandinCalculator.h"
#include "TlsIdentity.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "datewell-standin: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: datewell-standin PORT CERTIFICATE KEY"));

    bool portOk = false;
    const uint port = args.at(1).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535)
        return fail(QStringLiteral("%1 is not a port number").arg(args.at(1)));
    QString error;
    const TlsIdentity identity = TlsIdentity::read(args.at(2), args.at(3), &error);
    if (identity.isNull())
        return fail(error);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(identity.chain);
    tls.setPrivateKey(identity.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates

    HttpsServer server(tls, [](const HttpRequest &request) {
        const HttpResponse response = StandinCalculator::answer(request);
        std::printf("%s %s -> %d\n", request.method.constData(), request.target.constData(), response.status);
        std::fflush(stdout);
        return response;
    });
    if (!server.listen(static_cast<quint16>(port)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server.errorString()));

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    stopCheck.start(100);

    std::printf("datewell-standin listening on https://localhost:%u\n", port);
    std::fflush(stdout);
    return app.exec();
}
