#include "App.h"
#include "StartUp.h"

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    StartUp::launch(app);
    return app.exec();
}
