// datewell-netbench HOST:PORT CA.pem ACCESS_LOG: times the real window and connection against a
// remote service (a real TLS server behind a delayed network) and prints one line of medians:
// the first click's reaction on screen, first answer, warm answer, answer after the server closed
// the idle connection and the window was activated again, and the final answer after a held
// arrow, with the presses, requests and connections the server saw for that burst and the
// protocol the requests came by; then the answer after the server closed the idle connection
// while the window stayed active, a fast user's reaction and answer (a click 0.3 s after the first
// frame) and the answer to a first click after the server closed the unused connection ahead.
// With --first-window it prints instead, for the process's first window (nothing loaded for TLS
// yet), the connection ahead's first packet after the first frame and what connecting ahead adds
// to the resident memory of the window at its first frame.

#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "MainMenuBar.h"
#include "MyURLConnection.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QSslSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Calls back on every paint of the label, before it paints.
class LabelPaints : public QObject
{
public:
    LabelPaints(QLabel *label, std::function<void()> painting)
        : m_painting(std::move(painting))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painting();
        return false;
    }

private:
    std::function<void()> m_painting;
};

struct Window
{
    MyWindow window;
    QLabel *endDate = window.findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    ProcedurePicker *list = window.findChild<ProcedurePicker *>();
    DayCountPicker *field = window.findChild<DayCountPicker *>();
    DayCountAdjuster *arrows = window.findChild<DayCountAdjuster *>();

    QElapsedTimer sinceFirstFrame;
    long firstFrameKiB = 0;
    double connectedAhead = -1; // ms from the first frame to the connection ahead's first packet

    explicit Window(const ServiceEndpoint &endpoint)
        : window(endpoint)
    {
        LabelPaints firstFrame(endDate, [this] {
            if (!sinceFirstFrame.isValid()) {
                sinceFirstFrame.start();
                firstFrameKiB = processMemoryKiB("VmRSS:");
            }
        });
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        // Its connect() is the first packet: the socket is connecting from then on.
        while (connectedAhead < 0 && (!sinceFirstFrame.isValid() || sinceFirstFrame.elapsed() < 5000)) {
            for (const QAbstractSocket *socket : window.findChildren<QAbstractSocket *>()) {
                if (socket->state() >= QAbstractSocket::ConnectingState && sinceFirstFrame.isValid())
                    connectedAhead = sinceFirstFrame.nsecsElapsed() / 1e6;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }

    // Milliseconds from the start of the action to the label's first paint ("Er ...") and to its
    // first paint of an answer that names the field's day count.
    struct Timing
    {
        double reacted = -1;
        double answered = -1;
    };

    Timing timed(const std::function<void()> &action)
    {
        Timing timing;
        QElapsedTimer clock;
        const auto answers = [this] { return endDate->text().endsWith(QStringLiteral("day-count=") + field->text()); };
        LabelPaints paints(endDate, [&] {
            const double now = clock.nsecsElapsed() / 1e6;
            if (timing.reacted < 0)
                timing.reacted = now;
            if (timing.answered < 0 && answers())
                timing.answered = now;
        });
        clock.start();
        action();
        if (answers()) // already on screen: a release after the last press's answer came
            timing.answered = clock.nsecsElapsed() / 1e6;
        while (timing.answered < 0 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return timing;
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
    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    const bool firstWindow = argc == 5 && qstrcmp(argv[4], "--first-window") == 0;
    if (argc != 4 && !firstWindow) {
        std::fprintf(stderr, "usage: datewell-netbench HOST:PORT CA.pem ACCESS_LOG [--first-window]\n");
        return 2;
    }
    const ServiceEndpoint endpoint{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    const QString accessLog = QString::fromLocal8Bit(argv[3]);

    QList<double> reaction, first, warm, afterIdle, burst, requests, connections, presses;
    QList<double> idleActive, fastReaction, fastAnswer, neverClicked;
    if (firstWindow) {
        Window window(endpoint);
        auto *connection = window.window.findChild<MyURLConnection *>();
        const auto secured = [&] {
            const QList<QSslSocket *> sockets = connection->findChildren<QSslSocket *>();
            return std::any_of(sockets.cbegin(), sockets.cend(), [](const QSslSocket *s) { return s->isEncrypted(); });
        };
        if (!QTest::qWaitFor(secured, 5000))
            qFatal("the connection ahead was not secured");
        std::printf("%.1f %.1f\n", window.connectedAhead, (processMemoryKiB("VmRSS:") - window.firstFrameKiB) / 1024.0);
        return 0;
    }
    QByteArray protocol;
    for (int run = 0; run < 5; ++run) {
        Window window(endpoint);
        QTest::qWait(1000);
        const Window::Timing firstClick = window.timed([&] { window.click(0); });
        reaction << firstClick.reacted;
        first << firstClick.answered;
        warm << window.timed([&] { window.click(1); }).answered;
        QTest::qWait(2500); // past the server's keep-alive: it closes the idle connection
        window.activateAgain();
        QTest::qWait(1000);
        afterIdle << window.timed([&] { window.click(2); }).answered;

        const qsizetype logged = logLines(accessLog).size();
        const qint64 before = window.field->text().toLongLong();
        QToolButton *up = window.arrows->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QTest::qWait(3000);
        burst << window.timed([&] { QTest::mouseRelease(up, Qt::LeftButton); }).answered;
        QSet<QByteArray> seen;
        int requested = 0;
        const QList<QByteArray> lines = logLines(accessLog).mid(logged - 1);
        for (const QByteArray &line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            ++requested;
            seen.insert(line.split(' ').first());
            protocol = line.split(' ').last();
        }
        requests << requested;
        connections << seen.size();
        presses << double(window.field->text().toLongLong() - before);

        QTest::qWait(2500); // the server closes the idle connection; the window stays active
        QTest::qWait(1000);
        idleActive << window.timed([&] { window.click(3); }).answered;
    }
    for (int run = 0; run < 5; ++run) {
        Window window(endpoint);
        while (window.sinceFirstFrame.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const Window::Timing fast = window.timed([&] { window.click(0); });
        fastReaction << fast.reacted;
        fastAnswer << fast.answered;
    }
    for (int run = 0; run < 3; ++run) {
        Window window(endpoint);
        QTest::qWait(4500); // past the server's wait for a first request on the connection ahead
        neverClicked << window.timed([&] { window.click(0); }).answered;
    }
    std::printf("%.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f %s %.0f %.0f %.0f %.0f\n", median(reaction), median(first),
                median(warm), median(afterIdle), median(burst), median(presses), median(requests), median(connections),
                protocol.constData(), median(idleActive), median(fastReaction), median(fastAnswer),
                median(neverClicked));
    return 0;
}
