// The real window against an in-process stand-in service, open until it is closed, for a screen
// reader driven from outside. With --silent the service never answers and each request gives up
// after four seconds, once the window has said that it is still waiting.

#include "App.h"
#include "MainMenuBar.h"
#include "MyWindow.h"
#include "ScriptedServer.h"
#include "StartUp.h"

#include <QTest>

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    const bool silent = app.arguments().contains(QStringLiteral("--silent"));
    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    ScriptedServer service;
    for (int i = 0; silent && i < 100; ++i)
        service.script(ScriptedResponse::held());
    MyWindow window(service.endpoint(), silent ? std::chrono::seconds(4) : MyWindow::serviceTimeout);
    return app.exec();
}
