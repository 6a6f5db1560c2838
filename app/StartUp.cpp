#include "StartUp.h"

#include "App.h"
#include "MainMenuBar.h"
#include "MyWindow.h"

#include <QIcon>
#include <QTimer>

namespace StartUp {

void prepareToolkit()
{
    // High-resolution displays: let fractional scale factors through instead of rounding them.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The dark appearance needs no declaration: Qt follows the desktop's palette by itself.
}

void launch(App &app)
{
    app.setApplicationName(QStringLiteral("Datewell"));
    // Wayland and task bars find the icon, and group the window, by the desktop file's name.
    app.setDesktopFileName(QStringLiteral(DATEWELL_APP_ID));
    QIcon icon;
    for (const int size : {48, 64, 128}) // decoding the 256-pixel image would slow start-up
        icon.addFile(QStringLiteral(":/icons/" DATEWELL_APP_ID "-%1.png").arg(size));
    app.setWindowIcon(icon);
    app.setApplicationVersion(QStringLiteral(DATEWELL_VERSION));
    MainMenuBar::instance(); // without a parent it is the application's menu bar where there is one
    QTimer::singleShot(0, &app, [] { MyWindow::instance(); });
}

} // namespace StartUp
