// screenshot [--dark] [--screen] OUTPUT.png
// Renders the real window, against an in-process stand-in service, with a procedure selected
// and the reply shown, in the light or a dark palette; with --screen, the whole screen as it
// shows the window (on a display with a window manager, title bar and all).

#include "App.h"
#include "DarkPalette.h"
#include "MainMenuBar.h"
#include "MyWindow.h"
#include "ProcedurePicker.h"
#include "ScriptedServer.h"
#include "StartUp.h"

#include <QCommandLineParser>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    const QCommandLineOption screen(QStringLiteral("screen"), QStringLiteral("Take the whole screen."));
    options.addOptions({dark, screen});
    options.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The PNG file to write."));
    options.process(app);
    if (options.positionalArguments().size() != 1)
        options.showHelp(2);
    const QString output = options.positionalArguments().first();
    if (options.isSet(dark))
        QApplication::setPalette(darkPalette());

    MainMenuBar::instance(); // the shared menu bar, as start-up makes it
    ScriptedServer service;
    auto *window = new MyWindow(service.endpoint());
    if (!QTest::qWaitForWindowActive(window))
        return 1;
    window->findChild<ProcedurePicker *>()->setCurrentRow(5);
    auto *endDate = window->findChild<QLabel *>(QStringLiteral("AnticipatedScrutinyEndDateLabel"));
    if (!QTest::qWaitFor([&] { return endDate->text() != QLatin1String("Er ..."); }, 10000)) {
        std::fprintf(stderr, "screenshot: no reply from the stand-in service\n");
        return 1;
    }
    QTest::qWait(100);
    const QPixmap picture = options.isSet(screen) ? window->screen()->grabWindow(0) : window->grab();
    if (!picture.save(output)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    delete window;
    return 0;
}
