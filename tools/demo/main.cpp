// The engine's demo program: `engine_demo --res tools/demo`, with the runner's flags.

#include "engine/app/ApplicationMain.h"
#include "tools/demo/DemoApplication.h"

int main(int argc, char** argv) {
    engine::DemoApplication application;
    return engine::runApplication(application, argc, argv);
}
