#pragma once
// What every runner shares: it owns the Director and the render context, drives the application's
// life cycle and runs frames. A frame is Director::mainLoop (queue, input, scheduler, scene change,
// draw) with the file write queue held, then the hand-over of the frame's files and of the settings
// store to the writer thread (no waiting for the disk), then the autorelease pool's drain and, after a
// scene went, the release of the sheets and pictures only it used (within a bound); going to
// the background and terminating wait for the writer. The desktop runner adds
// the window, pacing and event polling; the headless runner a virtual clock.

#include <memory>

#include "engine/base/Duration.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputEvent.h"
#include "engine/scene/RenderContext.h"

namespace engine {

class Application;

class Runner {
public:
    // A null context draws nothing (the frame still visits no tree).
    explicit Runner(std::unique_ptr<RenderContext> context = nullptr);
    virtual ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    [[nodiscard]] Director& director() { return *director_; }
    [[nodiscard]] RenderContext* renderContext() const { return context_.get(); }
    void setRenderContext(std::unique_ptr<RenderContext> context) { context_ = std::move(context); }

    // Calls onLaunch; a view of the default design size is made when the application made none.
    bool launch(Application& application);
    void enterBackground();
    void enterForeground();
    void terminate();
    [[nodiscard]] Application* application() const { return application_; }

    // Queued for the next frame's input phase.
    void queueInput(const InputEvent& event);
    // One frame of dt (nothing while the frame loop is stopped); false when no frame ran.
    bool runFrame(Duration dt);

protected:
    void ensureView();

private:
    std::unique_ptr<Director> director_;
    std::unique_ptr<RenderContext> context_;
    Application* application_ = nullptr;
};

}  // namespace engine
