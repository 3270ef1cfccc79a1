#include "engine/scene/Director.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/MainQueue.h"
#include "engine/scene/RenderContext.h"

namespace engine {

namespace {

Director* gCurrent = nullptr;

struct PurgeHandler {
    int id;
    std::function<void()> handler;
};

std::vector<PurgeHandler>& purgeHandlers() {
    static std::vector<PurgeHandler> handlers;
    return handlers;
}

int gNextPurgeId = 1;

}  // namespace

Director& Director::instance() {
    if (gCurrent) return *gCurrent;
    // Never destroyed: nodes may still ask for it while static objects are torn down.
    static Director* fallback = new Director();
    return *fallback;
}

Director::Director() : previous_(gCurrent) {
    gCurrent = this;
    scheduler_.scheduleUpdate(nullptr, Scheduler::Phase::Actions, [this](float dt) {
        if (actionManager_.update(seconds(dt)) > 0) requestFrame();
    });
}

Director::~Director() {
    eventDispatcher_.cancelActiveTouch();
    pending_ = nullptr;
    if (transition_) {
        RefPtr<Transition> transition = std::move(transition_);
        if (Scene* outgoing = transition->getOutgoingScene()) {
            outgoing->exitTree();
            retireScene(outgoing);
        }
        transition->end();
    }
    if (RefPtr<Scene> scene = std::move(running_)) {
        if (scene->hasEntered()) scene->exitStartTree();
        if (scene->isRunning()) scene->exitTree();
        retireScene(scene.get());
    }
    gCurrent = previous_;
}

// --- scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_ || pending_) Log::warning("Scene", "runWithScene with a scene already shown; treated as a replace");
    replaceScene(scene);
}

void Director::replaceScene(Scene* sceneOrTransition) {
    if (!sceneOrTransition) {
        Log::error("Scene", "replaceScene with no scene; ignored");
        return;
    }
    pending_ = sceneOrTransition;
    requestRedraw();
}

void Director::applyPendingSceneChange() {
    if (!pending_) return;
    RefPtr<Scene> next = std::move(pending_);
    const bool first = !running_;
    if (next == running_) {
        Log::warning("Scene", "replaceScene with the scene already shown; ignored");
        return;
    }
    eventDispatcher_.cancelActiveTouch();
    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        notify(transition->getIncomingScene(), transition, first);
        startTransition(transition);
        return;
    }
    notify(next.get(), nullptr, first);
    // Held until the incoming scene has entered: the outgoing one is freed last.
    const RefPtr<Scene> old = running_;
    if (old) {
        if (old->hasEntered()) old->exitStartTree();
        old->exitTree();
        retireScene(old.get());
    }
    running_ = next;
    next->enterTree();
    next->enteredTree();
}

void Director::startTransition(Transition* transition) {
    RefPtr<Scene> old = running_;
    Scene* incoming = transition->getIncomingScene();
    transition_ = transition;
    running_ = incoming;
    transition->begin(old.get());
    if (old && old->hasEntered()) old->exitStartTree();
    incoming->enterTree();
}

void Director::finishTransition() {
    RefPtr<Transition> transition = std::move(transition_);
    const RefPtr<Scene> old = transition->getOutgoingScene();
    if (old) {
        old->exitTree();
        retireScene(old.get());
    }
    transition->end();
    transition->getIncomingScene()->enteredTree();
}

void Director::retireScene(Scene* scene) { scene->cleanupTree(); }

void Director::notify(Scene* scene, const Transition* transition, bool first) {
    if (!sceneChangeObserver_) return;
    SceneChange change{scene, std::nullopt, {}, first};
    if (transition) {
        change.kind = transition->getKind();
        change.duration = transition->getDuration();
    }
    sceneChangeObserver_(change);
}

// --- view ---------------------------------------------------------------------------------------

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : kDefaultDesignSize; }

// --- run state ----------------------------------------------------------------------------------

void Director::pause() { paused_ = true; }

void Director::resume() {
    paused_ = false;
    requestRedraw();
}

void Director::purgeCachedData() {
    // A copy: a handler may register or remove handlers.
    const std::vector<PurgeHandler> handlers = purgeHandlers();
    for (const auto& entry : handlers) entry.handler();
}

int Director::addPurgeHandler(std::function<void()> handler) {
    const int id = gNextPurgeId++;
    purgeHandlers().push_back({id, std::move(handler)});
    return id;
}

void Director::removePurgeHandler(int id) {
    std::erase_if(purgeHandlers(), [id](const PurgeHandler& entry) { return entry.id == id; });
}

// --- the frame ----------------------------------------------------------------------------------

void Director::mainLoop(Duration dt, RenderContext* context) {
    ++frameCount_;
    totalTime_ += dt;
    frameRequested_ = false;
    // Posted work and input change what is shown more often than not; they are rare enough to
    // redraw for without looking closer.
    if (!MainQueue::instance().empty()) requestRedraw();
    MainQueue::instance().drain();
    if (eventDispatcher_.hasQueuedEvents()) requestRedraw();
    eventDispatcher_.deliverQueuedEvents(running_.get(), isInTransition());
    if (!paused_) {
        scheduler_.update(dt);
        if (transition_) {
            requestRedraw();
            if (transition_->advance(dt)) finishTransition();
        }
    }
    if (!transition_) applyPendingSceneChange();
    lastFrameDrawn_ = context && frameShouldDraw();
    if (lastFrameDrawn_) draw(*context);
}

bool Director::frameShouldDraw() const { return !paused_ && (!drawOnChange_ || redrawRequested_); }

std::optional<Duration> Director::timeUntilWork() const {
    if (pending_) return Duration();
    // Paused, nothing runs but what input or posted work starts.
    if (paused_) return std::nullopt;
    if (lastFrameDrawn_ || frameRequested_ || redrawRequested_ || transition_) return Duration();
    return scheduler_.timeUntilNextTimer();
}

void Director::draw(RenderContext& context) {
    context.beginFrame(getVisibleSize(), clearColor_);
    Node* root = transition_ ? static_cast<Node*>(transition_.get()) : running_.get();
    if (root) root->visit(context, Transform::identity());
    lastDrawCalls_ = context.drawCallCount();
    context.endFrame();
    ++drawnFrameCount_;
    // After the draw: what the draw itself touched is on screen already.
    redrawRequested_ = false;
}

}  // namespace engine
