#pragma once
// The life cycle that the game overrides. The game constructs exactly one Application (it registers
// itself, Application::current()); a runner calls onLaunch once, onEnterBackground and
// onEnterForeground when the window is minimised and restored (or a test says so), and onTerminate
// when the process is asked to end. The game's view set-up goes through Director (View, design
// resolution, animation interval), using the constants below.

#include <string>
#include <utility>

#include "engine/base/Geometry.h"

namespace engine {

class Application {
public:
    static constexpr Size kDesignSize{640.f, 1136.f};
    static constexpr double kFrameInterval = 1.0 / 60.0;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that registered last (null before the game made one).
    [[nodiscard]] static Application* current();

    // Sets up the view and runs the first scene; false aborts the start.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    virtual void onTerminate() {}

    // The scene the command line asked to start in (--scene), "" for the application's own first
    // scene. Set before onLaunch; what a name means is the application's business.
    void setStartScene(std::string name) { startScene_ = std::move(name); }
    [[nodiscard]] const std::string& startScene() const { return startScene_; }

private:
    Application* previous_ = nullptr;
    std::string startScene_;
};

}  // namespace engine
