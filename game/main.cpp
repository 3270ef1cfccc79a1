// The native start hook of the desktop build: makes the application delegate (it registers itself
// with the engine) and hands it to the engine's runner, which reads the command line. With
// --scene NAME the delegate launches as usual and then opens that developer scene instead.

#include "core/AppDelegate.h"
#include "engine/app/ApplicationMain.h"
#include "engine/base/Log.h"
#include "game/GameWiring.h"
#include "tabs/DeveloperScenes.h"

namespace {

class DesktopAppDelegate : public AppDelegate {
public:
    bool onLaunch() override {
        if (!AppDelegate::onLaunch()) return false;
        if (!startScene().empty()) DeveloperScenes::open(startScene());
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::debug("main", "start");
    wireGame();
    DesktopAppDelegate delegate;
    return engine::runApplication(delegate, argc, argv);
}
