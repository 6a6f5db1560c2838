// The window's first click and a later one, in a process of its own as the program's one window
// is: prints "clicked FIRST LATER", the milliseconds from each click on a procedure to the
// end-date label's first paint of "Er ...". The service, in this process, answers 100 ms after
// each request (as over a network), so that no answer is drawn first.

#include "MainMenuBar.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ScriptedServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

// Times each click to the label's first paint of the waiting text, seen before it paints.
class WaitingPaint : public QObject
{
public:
    explicit WaitingPaint(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }

    double clicked(QListWidget *list, int row)
    {
        m_painted = -1;
        m_clock.start();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        if (!QTest::qWaitFor([this] { return m_painted >= 0; }, 10000))
            qFatal("\"Er ...\" was not drawn");
        return m_painted;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_painted < 0 && m_label->text() == QLatin1String("Er ..."))
            m_painted = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QLabel *m_label;
    QElapsedTimer m_clock;
    double m_painted = -1;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    ScriptedServer service;
    for (int answer = 0; answer < 2; ++answer)
        service.script(ScriptedResponse::answer("2031-01-01", "bench").delayed(100ms));
    MyWindow window(service.endpoint());
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window did not become active");
    // Clicked once the connection ahead is secured and the window has settled, as a person would.
    if (!QTest::qWaitFor([&] { return service.connectionsReady() > 0; }, 10000))
        qFatal("no connection ahead");
    QTest::qWait(200);
    auto *list = window.findChild<ProcedurePicker *>();
    auto *endDate = window.findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    const auto answered = [&] { return endDate->text() == QLatin1String("2031-01-01"); };
    WaitingPaint waiting(endDate);
    const double first = waiting.clicked(list, 0);
    if (!QTest::qWaitFor(answered, 10000))
        qFatal("no answer");
    const double later = waiting.clicked(list, 1);
    if (!QTest::qWaitFor(answered, 10000))
        qFatal("no answer");
    std::printf("clicked %.3f %.3f\n", first, later);
    return 0;
}
