// The native start hook of the desktop build: makes the application delegate (it registers itself
// with the engine) and hands it to the engine's runner, which reads the command line.

#include "core/AppDelegate.h"
#include "engine/app/ApplicationMain.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    engine::Log::debug("main", "start");
    AppDelegate delegate;
    return engine::runApplication(delegate, argc, argv);
}
