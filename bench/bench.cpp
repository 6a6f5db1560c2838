// datewell-bench PROBE BASELINE CLICK_PROBE: prints one table of Datewell's speed and memory figures, each
// the median of repeated runs, all taken in this one run so that ratios are fair.

#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "HttpsServer.h"
#include "MainMenuBar.h"
#include "MyURLConnection.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ProcessMemory.h"
#include "TestCertificates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace std::chrono_literals;

namespace {

QElapsedTimer runClock;

double nowMs()
{
    return runClock.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Runs the event loop until the condition holds; false after ten seconds without it.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer limit;
    limit.start();
    while (!condition()) {
        if (limit.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

struct Start
{
    double ms = 0;
    double peakKiB = 0;
};

// Starts a probe program and times it to its first frame, from outside the process.
Start startOnce(const QString &program)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, {});
    QByteArray output;
    while (!output.contains('\n') && probe.waitForReadyRead(10000))
        output += probe.readAllStandardOutput();
    Start start{clock.nsecsElapsed() / 1e6, output.trimmed().split(' ').value(1).toDouble()};
    probe.waitForFinished(5000);
    if (!output.startsWith("painted"))
        qFatal("%s did not paint: %s", qPrintable(program), probe.readAllStandardError().constData());
    return start;
}

// Runs the click probe, a window in a process of its own, for its first click and a later one.
QPair<double, double> clickOnce(const QString &program)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(program, {});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), probe.readAllStandardError().constData());
    const QList<QByteArray> fields = probe.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3 || fields.first() != "clicked")
        qFatal("%s printed no times", qPrintable(program));
    return {fields.at(1).toDouble(), fields.at(2).toDouble()};
}

// "A ms vs B ms: RATIO", the times with the given decimals.
QString versus(double a, double b, double ratio, int decimals)
{
    return QStringLiteral("%1 ms vs %2 ms: %3").arg(a, 0, 'f', decimals).arg(b, 0, 'f', decimals).arg(ratio, 0, 'f', 2);
}

void row(const char *figure, const QString &measured, const char *target, bool met)
{
    std::printf("| %-36s | %-26s | %-24s | %-4s |\n", figure, qPrintable(measured), target, met ? "yes" : "NO");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    runClock.start();
    if (argc != 4) {
        std::fprintf(stderr, "usage: datewell-bench STARTUP_PROBE BASELINE CLICK_PROBE\n");
        return 2;
    }

    // Start to first frame, and peak memory, against the bare baseline, after a few runs that
    // warm the file cache for both. The machine's speed drifts, so each program run is compared
    // with the baseline run beside it, in turns of which goes first.
    QList<double> programStart, baselineStart, startRatios, programPeak, baselinePeak;
    for (int run = 0; run < 5; ++run) {
        startOnce(QString::fromLocal8Bit(argv[1]));
        startOnce(QString::fromLocal8Bit(argv[2]));
    }
    for (int run = 0; run < 31; ++run) {
        const bool programFirst = run % 2 == 0;
        const Start first = startOnce(QString::fromLocal8Bit(argv[programFirst ? 1 : 2]));
        const Start second = startOnce(QString::fromLocal8Bit(argv[programFirst ? 2 : 1]));
        const Start &program = programFirst ? first : second;
        const Start &baseline = programFirst ? second : first;
        programStart << program.ms;
        programPeak << program.peakKiB;
        baselineStart << baseline.ms;
        baselinePeak << baseline.peakKiB;
        startRatios << program.ms / baseline.ms;
    }

    // Click to "Er ..." on screen, for the window's first click and a later one, each run in a
    // process of its own: the program has one window, whose first click finds nothing drawn or
    // loaded yet for what a click shows.
    QList<double> firstClick, laterClick;
    for (int run = 0; run < 15; ++run) {
        const auto [first, later] = clickOnce(QString::fromLocal8Bit(argv[3]));
        firstClick << first;
        laterClick << later;
    }

    // A service in this process that answers at once, echoing the day count as the end date.
    QList<double> arrivals;
    double lastSent = 0;
    bool closeAfterEach = false; // makes the next request set up a new TLS connection
    HttpsServer server(TestCertificates::serverTls(QStringLiteral("localhost")), [&](const HttpRequest &request) {
        arrivals << nowMs();
        const QString days = QUrlQuery(QUrl::fromEncoded(request.target)).queryItemValue(QStringLiteral("day-count"));
        HttpResponse response;
        response.body = QJsonDocument(QJsonObject{{QStringLiteral("anticipated_scrutiny_end_date"), days},
                                                  {QStringLiteral("procedure"), QStringLiteral("bench")}})
                            .toJson(QJsonDocument::Compact);
        if (closeAfterEach)
            response.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
        return response;
    });
    if (!server.listen(0))
        qFatal("cannot listen");
    QObject::connect(&server, &HttpsServer::responseSent, [&] { lastSent = nowMs(); });
    const ServiceEndpoint endpoint{QStringLiteral("localhost:%1").arg(server.port()),
                                   TestCertificates::trustedRootFile()};

    MyWindow window(endpoint);
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("window not active");
    auto *list = window.findChild<ProcedurePicker *>();
    auto *field = window.findChild<DayCountPicker *>();
    auto *arrows = window.findChild<DayCountAdjuster *>();
    auto *endDate = window.findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    auto *connection = window.findChild<MyURLConnection *>();
    double lastShown = 0;
    // Connected after the window's own handler, so it runs once the labels are set.
    QObject::connect(connection, &MyURLConnection::ContentReceived, [&] { lastShown = nowMs(); });
    const auto answered = [&] { return endDate->text() == field->text(); };

    // Input to request and reply to labels, on a warm connection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    waitFor(answered);
    QList<double> inputToRequest, replyToLabels;
    for (int run = 0; run < 200; ++run) {
        const int before = arrivals.size();
        const double clicked = nowMs();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1 + run % 2)).center());
        waitFor([&] { return arrivals.size() > before && answered(); });
        inputToRequest << arrivals.last() - clicked;
        replyToLabels << lastShown - lastSent;
    }

    // Warm against cold round trips: the same connection object, kept alive or closed by the
    // server after each reply, so that the next one starts with a TCP and TLS handshake.
    const QString url =
        QStringLiteral("https://%1/datewell/calculator/calculate.json?start-date=2023-01-05&procedure=6&day-count=40")
            .arg(endpoint.host);
    QList<double> warm, coldRuns;
    MyURLConnection kept(endpoint, nullptr);
    double received = 0;
    QObject::connect(&kept, &MyURLConnection::ContentReceived, [&] { received = nowMs(); });
    kept.Send("GET", url, 10s);
    waitFor([&] { return received > 0; });
    for (int run = 0; run < 100; ++run) {
        const bool cold = run % 2 == 1; // the reply before closed the connection
        closeAfterEach = !cold;
        received = 0;
        const double sent = nowMs();
        kept.Send("GET", url, 10s);
        waitFor([&] { return received > 0; });
        (cold ? coldRuns : warm) << received - sent;
        QTest::qWait(5); // let a closing connection finish closing
    }
    closeAfterEach = false;

    // Memory growth over 10,000 calculations, alternating the arrows.
    const auto calculate = [&](QToolButton *button) {
        QTest::mouseClick(button, Qt::LeftButton);
        waitFor(answered);
    };
    for (int run = 0; run < 200; ++run)
        calculate(run % 2 ? arrows->downButton() : arrows->upButton());
    const long residentBefore = processMemoryKiB("VmRSS:");
    for (int run = 0; run < 10000; ++run)
        calculate(run % 2 ? arrows->downButton() : arrows->upButton());
    const long residentAfter = processMemoryKiB("VmRSS:");

    // A burst of 1,000 presses, one per pass of the event loop, while a zero timer measures the
    // longest gap between passes.
    double lastTick = nowMs();
    double longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, nowMs() - lastTick);
        lastTick = nowMs();
    });
    int presses = 0;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (++presses == 1000)
            presser.stop();
        QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    });
    const QString burstStart = field->text();
    ticker.start(0);
    presser.start(0);
    waitFor([&] { return presses == 1000 && answered(); });
    ticker.stop();
    const bool burstAnswered = field->text().toLongLong() == burstStart.toLongLong() + 1000 && answered();

    const double startRatio = median(startRatios);
    const double extraMiB = (median(programPeak) - median(baselinePeak)) / 1024.0;
    const double growthMiB = (residentAfter - residentBefore) / 1024.0;
    const double warmRatio = median(warm) / median(coldRuns);
    std::printf("| %-36s | %-26s | %-24s | %-4s |\n", "figure", "measured (median)", "target", "met");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(38, '-').constData(), QByteArray(28, '-').constData(),
                QByteArray(26, '-').constData(), QByteArray(6, '-').constData());
    row("start to first frame", versus(median(programStart), median(baselineStart), startRatio, 1), "ratio <= 1.05",
        startRatio <= 1.05);
    row("click to \"Er ...\" (first click)", QStringLiteral("%1 ms").arg(median(firstClick), 0, 'f', 1), "<= 8 ms",
        median(firstClick) <= 8);
    row("click to \"Er ...\" (later click)", QStringLiteral("%1 ms").arg(median(laterClick), 0, 'f', 1), "<= 8 ms",
        median(laterClick) <= 8);
    row("input to request (warm)", QStringLiteral("%1 ms").arg(median(inputToRequest), 0, 'f', 3), "<= 2 ms",
        median(inputToRequest) <= 2);
    row("reply to labels", QStringLiteral("%1 ms").arg(median(replyToLabels), 0, 'f', 3), "<= 1 ms",
        median(replyToLabels) <= 1);
    row("warm vs cold round trip", versus(median(warm), median(coldRuns), warmRatio, 2), "warm <= 0.5 x cold",
        warmRatio <= 0.5);
    row("peak memory over baseline",
        QStringLiteral("%1 MiB (%2 vs %3 MiB)")
            .arg(extraMiB, 0, 'f', 1)
            .arg(median(programPeak) / 1024, 0, 'f', 1)
            .arg(median(baselinePeak) / 1024, 0, 'f', 1),
        "<= +8 MiB", extraMiB <= 8);
    row("growth over 10,000 calculations", QStringLiteral("%1 MiB").arg(growthMiB, 0, 'f', 2), "<= 1 MiB",
        growthMiB <= 1);
    row("burst of 1,000 presses: stall", QStringLiteral("%1 ms").arg(longestStall, 0, 'f', 1), "<= 50 ms",
        longestStall <= 50);
    row("burst: final labels answer inputs",
        burstAnswered ? QStringLiteral("yes (%1)").arg(endDate->text()) : QStringLiteral("no"), "yes", burstAnswered);
    return 0;
}
