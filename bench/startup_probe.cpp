// The program's own start-up path, stopped at the window's first frame.

#include "App.h"
#include "FirstFrame.h"
#include "StartUp.h"

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    app.installEventFilter(new FirstFrame(&app));
    StartUp::launch(app);
    return app.exec();
}
