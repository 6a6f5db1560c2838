// screenshot OUTPUT.png [ROW]
// Renders the real window, against an in-process stand-in service, with the procedure in ROW
// (default 5) selected and the reply shown.

#include "App.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ScriptedServer.h"
#include "StartUp.h"

#include <QLabel>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screenshot OUTPUT.png [ROW]\n");
        return 2;
    }
    const int row = args.size() > 2 ? args.at(2).toInt() : 5;

    ScriptedServer service;
    auto *window = new MyWindow(service.endpoint());
    if (!QTest::qWaitForWindowActive(window))
        return 1;
    window->findChild<ProcedurePicker *>()->setCurrentRow(row);
    auto *endDate = window->findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    if (!QTest::qWaitFor([&] { return endDate->text() != QLatin1String("Er ..."); }, 10000)) {
        std::fprintf(stderr, "screenshot: no reply from the stand-in service\n");
        return 1;
    }
    QTest::qWait(100);
    if (!window->grab().save(args.at(1))) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    delete window;
    return 0;
}
