#pragma once

class App;

// The program's start, in the order Qt needs it.
namespace StartUp {

// Before the application object exists: what the program declares about displays.
void prepareToolkit();

// Records the version, installs the shared menu bar and, once the event loop runs, opens the
// window.
void launch(App &app);

} // namespace StartUp
