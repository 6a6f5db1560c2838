// datewell-netbench HOST:PORT CA.pem ACCESS_LOG: times the real window and connection against a
// remote service (a real TLS server behind a delayed network) and prints one line of medians:
// first answer, warm answer, answer after the server closed the idle connection, and the final
// answer after a held arrow, with the requests and connections the server saw for that burst.

#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

struct Window
{
    MyWindow window;
    QLabel *endDate = window.findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    ProcedurePicker *list = window.findChild<ProcedurePicker *>();
    DayCountPicker *field = window.findChild<DayCountPicker *>();
    DayCountAdjuster *arrows = window.findChild<DayCountAdjuster *>();

    explicit Window(const ServiceEndpoint &endpoint)
        : window(endpoint)
    {
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    // Milliseconds from the action to an answer that names the field's day count.
    double timed(const std::function<void()> &action)
    {
        QElapsedTimer clock;
        action();
        clock.start();
        const auto answered = [this] { return endDate->text().endsWith(QStringLiteral("day-count=") + field->text()); };
        while (!answered() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return clock.nsecsElapsed() / 1e6;
    }

    void click(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    void activateAgain()
    {
        QWidget other;
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            qFatal("the other window did not become active");
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active again");
    }
};

// The lines the server has logged so far ("CONNECTION REQUEST").
QList<QByteArray> logLines(const QString &path)
{
    QFile log(path);
    return log.open(QIODevice::ReadOnly) ? log.readAll().split('\n') : QList<QByteArray>();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: datewell-netbench HOST:PORT CA.pem ACCESS_LOG\n");
        return 2;
    }
    QFile ca(QString::fromLocal8Bit(argv[2]));
    if (!ca.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", argv[2]);
    const ServiceEndpoint endpoint{QString::fromLocal8Bit(argv[1]), ca.readAll()};
    const QString accessLog = QString::fromLocal8Bit(argv[3]);

    QList<double> first, warm, afterIdle, burst, requests, connections, presses;
    for (int run = 0; run < 5; ++run) {
        Window window(endpoint);
        QTest::qWait(1000);
        first << window.timed([&] { window.click(0); });
        warm << window.timed([&] { window.click(1); });
        QTest::qWait(2500); // past the server's keep-alive: it closes the idle connection
        window.activateAgain();
        QTest::qWait(1000);
        afterIdle << window.timed([&] { window.click(2); });

        const qsizetype logged = logLines(accessLog).size();
        const qint64 before = window.field->text().toLongLong();
        QToolButton *up = window.arrows->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QTest::qWait(3000);
        burst << window.timed([&] { QTest::mouseRelease(up, Qt::LeftButton); });
        QSet<QByteArray> seen;
        int requested = 0;
        const QList<QByteArray> lines = logLines(accessLog).mid(logged - 1);
        for (const QByteArray &line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            ++requested;
            seen.insert(line.split(' ').first());
        }
        requests << requested;
        connections << seen.size();
        presses << double(window.field->text().toLongLong() - before);
    }
    std::printf("%.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", median(first), median(warm), median(afterIdle), median(burst),
                median(presses), median(requests), median(connections));
    return 0;
}
