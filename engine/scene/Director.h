#pragma once
// Runs the scenes: which scene is shown, scene changes, the frame, pause and the frame loop switch.
// It owns the Scheduler, the ActionManager and the EventDispatcher. A runner (desktop or headless)
// owns the Director; constructing one makes it the current one (Director::instance()) until it is
// destroyed. Code that runs with no runner (plain unit tests) gets a process-wide fallback.
//
// One frame (mainLoop): drain MainQueue; deliver queued input (none during a transition); unless
// paused: timers, actions, timelines; advance the transition; apply a pending scene change; draw
// (skipped while paused). The runner then syncs the settings store and drains the autorelease pool.
//
// Drawing on change (the desktop runner turns it on): a frame is drawn only when something asked for
// it since the last drawn frame: a node on screen whose drawn state changed (its setters ask, see
// Node), a particle system or transition that runs, a scene change, delivered input, work from
// MainQueue, or the runner (the window was resized or uncovered). Otherwise the frame still runs its
// queue, input and timers but draws nothing, and timeUntilWork() tells the runner how long it may
// sleep. Running actions and timelines ask for frames at the full pace (requestFrame) and draw through
// the nodes they move, so an animation of a hidden node costs no drawing. Requests made while a
// frame draws count for the next one.
//
// Drawing only what changed: a node's request names the node, and the frame redraws only the area
// the node and its subtree covered in the last frame and cover now (measured by a visit that draws
// nothing), cleared and drawn over the pixels kept from before; a frame with nothing but such
// requests passes that area to the context. Everything else asks for the whole frame: scene changes,
// transitions, input, posted work, the window (resized, uncovered), the clear colour, and more
// changed nodes in one frame than are worth measuring. A backend that keeps no pixels between
// frames draws every frame whole.
//
// Scene changes: runWithScene and replaceScene only record the request; it is applied in the next
// apply phase (within the frame when asked for from a callback, otherwise in the next frame). A
// request made while a transition runs waits for it to end; the last request wins. Hook order:
//   without transition: outgoing onExitStart, outgoing onExit; incoming onEnter, incoming onEntered.
//   with a transition: start: outgoing onExitStart, incoming onEnter; end: outgoing onExit,
//   incoming onEntered.
// The outgoing scene is cleaned up after its onExit (timers, actions, listeners stop) and released.
// getRunningScene() is the incoming scene from the moment its change is applied.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Duration.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/scene/View.h"

namespace engine {

class RenderContext;

// What a scene change did, for observers such as the test kit's recorder.
struct SceneChange {
    RefPtr<Scene> scene;                   // the incoming scene
    std::optional<Transition::Kind> kind;  // none: shown directly
    Duration duration;
    bool first = false;  // runWithScene
};

class Director {
public:
    static constexpr Size kDefaultDesignSize{640.f, 1136.f};
    static constexpr double kDefaultFrameInterval = 1.0 / 60.0;

    // The current Director (the runner's, or the fallback).
    static Director& instance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ---
    void runWithScene(Scene* scene);
    // A Transition is a Scene: pass one to show the change through it.
    void replaceScene(Scene* sceneOrTransition);
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    [[nodiscard]] bool isInTransition() const { return transition_ != nullptr; }
    [[nodiscard]] Transition* getTransition() const { return transition_.get(); }
    [[nodiscard]] bool hasPendingSceneChange() const { return pending_ != nullptr; }
    using SceneChangeObserver = std::function<void(const SceneChange&)>;
    void setSceneChangeObserver(SceneChangeObserver observer) { sceneChangeObserver_ = std::move(observer); }

    // --- view ---
    [[nodiscard]] View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // The visible area in design points (the default design size while there is no view).
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const { return {}; }
    void setAnimationInterval(Duration interval) { animationInterval_ = interval; }
    [[nodiscard]] Duration getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }
    void setClearColor(Color4F color) {
        if (!(color == clearColor_)) requestRedraw();
        clearColor_ = color;
    }

    // --- run state ---
    // Stops timers, actions, timelines and transitions and skips drawing; input and MainQueue go on.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stops (starts) the frame loop: the runner runs no frame while it is stopped.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }

    // Frees what caches hold and nothing uses (textures, sprite frames, fonts, file look-ups): runs
    // every handler registered by the modules that own caches.
    void purgeCachedData();
    // Process-wide, so that caches outlive any one Director. Returns an id for removePurgeHandler.
    static int addPurgeHandler(std::function<void()> handler);
    static void removePurgeHandler(int id);

    // --- services ---
    [[nodiscard]] Scheduler& getScheduler() { return scheduler_; }
    [[nodiscard]] ActionManager& getActionManager() { return actionManager_; }
    [[nodiscard]] EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // --- drawing on change ---
    void setDrawOnChange(bool enabled) { drawOnChange_ = enabled; }
    [[nodiscard]] bool isDrawOnChange() const { return drawOnChange_; }
    // The whole next frame.
    void requestRedraw() {
        redrawRequested_ = true;
        wholeRedraw_ = true;
        changedNodes_.clear();
    }
    // The area the node covers, before and after what changed on it.
    void requestRedrawOf(Node& node);
    // The next frame should come at the full pace (something animates), drawn or not.
    void requestFrame() { frameRequested_ = true; }
    [[nodiscard]] bool isRedrawRequested() const { return redrawRequested_; }
    // How long the frame loop may wait before the next frame has anything to do: zero while
    // something animates (the last frame drew) or a redraw or scene change waits; the time to the
    // next due timer otherwise; none when only input or posted work can change anything.
    [[nodiscard]] std::optional<Duration> timeUntilWork() const;

    // --- the frame (runners call it) ---
    void mainLoop(Duration dt, RenderContext* context);
    // Frames that drew (all frames with a context, unless drawing on change).
    [[nodiscard]] std::uint64_t getDrawnFrameCount() const { return drawnFrameCount_; }
    [[nodiscard]] bool wasLastFrameDrawn() const { return lastFrameDrawn_; }
    [[nodiscard]] std::uint64_t getFrameCount() const { return frameCount_; }
    [[nodiscard]] Duration getTotalTime() const { return totalTime_; }
    // Whether a scene has gone (left and been cleaned up) since the last call; the runner then lets
    // the caches go of what it held.
    [[nodiscard]] bool takeSceneLeft() { return std::exchange(sceneLeft_, false); }
    // Draw calls of the last drawn frame.
    [[nodiscard]] std::size_t getLastDrawCalls() const { return lastDrawCalls_; }
    // The area (world design points) the last drawn frame was limited to; none when it was drawn whole.
    [[nodiscard]] std::optional<Rect> getLastDamage() const { return lastDamage_; }

private:
    void applyPendingSceneChange();
    void startTransition(Transition* transition);
    void finishTransition();
    void retireScene(Scene* scene);
    void notify(Scene* scene, const Transition* transition, bool first);
    // False when nothing that changed shows (nothing was drawn).
    bool draw(RenderContext& context);
    // The area the changed nodes cover, or none for a whole frame.
    [[nodiscard]] std::optional<Rect> damagedArea(const RenderContext& context);
    [[nodiscard]] bool frameShouldDraw() const;

    Director* previous_ = nullptr;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    std::unique_ptr<View> view_;

    RefPtr<Scene> running_;
    RefPtr<Transition> transition_;
    RefPtr<Scene> pending_;
    bool pendingIsFirst_ = false;
    SceneChangeObserver sceneChangeObserver_;

    Duration animationInterval_ = seconds(kDefaultFrameInterval);
    bool displayStats_ = false;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
    bool paused_ = false;
    bool animating_ = true;
    std::uint64_t frameCount_ = 0;
    Duration totalTime_;
    std::size_t lastDrawCalls_ = 0;
    bool drawOnChange_ = false;
    bool redrawRequested_ = true;
    bool wholeRedraw_ = true;
    std::vector<RefPtr<Node>> changedNodes_;
    std::optional<Rect> lastDamage_;
    bool sceneLeft_ = false;
    bool frameRequested_ = false;
    bool lastFrameDrawn_ = false;
    std::uint64_t drawnFrameCount_ = 0;
};

}  // namespace engine
