// Shows one answer in the real window, against an in-process service, and keeps the window open
// until the listener on the accessibility bus, which started it, ends it.

#include "App.h"
#include "MainMenuBar.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ScriptedServer.h"
#include "StartUp.h"

#include <QLabel>
#include <QTest>

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    ScriptedServer service;
    MyWindow window(service.endpoint());
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    window.findChild<ProcedurePicker *>()->setCurrentRow(5);
    auto *endDate = window.findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    if (!QTest::qWaitFor([&] { return endDate->text() != QLatin1String("Er ..."); }, 10000))
        return 1;
    return app.exec();
}
