/*
 * Drives the frame: posted work, input, scheduled updates with the actions among them, the
 * transition, a waiting scene change, and last the drawing. Scene changes are only recorded when
 * asked for and applied at that one point. Drawing on change relies on the nodes reported through
 * requestRedrawOf, from which damagedArea works out the part of the screen to repaint. Directors
 * nest: each new one becomes the current one and restores its predecessor when destroyed.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/MainQueue.h"
#include "engine/scene/RenderContext.h"

namespace engine {

namespace {

// Directors must be destroyed in the reverse order of their creation, or this would point to the
// wrong one.
Director* gCurrent = nullptr;

struct PurgeHandler {
    int id;
    std::function<void()> handler;
};

// A static inside the function exists from the first call on, so handlers can be registered while
// other static objects are still being built.
std::vector<PurgeHandler>& purgeHandlers() {
    static std::vector<PurgeHandler> handlers;
    return handlers;
}

int gNextPurgeId = 1;

// Past this many changed nodes in a frame, measuring them costs more than it saves: the frame is drawn whole.
constexpr std::size_t kMaxChangedNodes = 64;

// A context that draws nothing: it only gathers the bounds of what a visit would draw.
class MeasuringContext final : public RenderContext {
public:
    MeasuringContext() : RenderContext(false) {}
    void endFrame() override {}
    void setShader(const ShaderProgram*) override {}
    void setBlendMode(BlendMode) override {}
    [[nodiscard]] std::size_t drawCallCount() const override { return 0; }

protected:
    void startFrame(Size, Color4F, const std::optional<Rect>&) override {}
    void submitQuad(const Texture*, const Quad&) override {}
    void submitTriangles(const Texture*, std::span<const Vertex>) override {}
    void submitPolygon(std::span<const Vec2>, Color4F, float, Color4F) override {}
    void submitLines(std::span<const Vec2>, float, Color4F) override {}
    void clipChanged() override {}
};

}  // namespace

Director& Director::instance() {
    // The fallback's constructor also sets gCurrent, so later calls return here.
    if (gCurrent) return *gCurrent;
    // Never destroyed: nodes may still ask for it while static objects are torn down.
    static Director* fallback = new Director();
    return *fallback;
}

Director::Director() : previous_(gCurrent) {
    gCurrent = this;
    scheduler_.scheduleUpdate(nullptr, Scheduler::Phase::Actions, [this](float dt) {
        // As long as some action was stepped another frame is asked for; with none left or all
        // paused, actions alone don't keep the loop awake.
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
        // A scene still coming in through a transition has had enterTree but not enteredTree, so
        // the two steps are undone under separate checks.
        if (scene->hasEntered()) scene->exitStartTree();
        if (scene->isRunning()) scene->exitTree();
        retireScene(scene.get());
    }
    // Restored last, so nodes that call instance() while leaving still reach this director.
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
    // Only stored here, so a node may call this from its own callback without its scene being torn
    // down around it. A second call before the change replaces the first.
    pending_ = sceneOrTransition;
    requestRedraw();
}

void Director::applyPendingSceneChange() {
    if (!pending_) return;
    // Taken out of the member first, so a replaceScene made while scenes leave or enter is kept
    // for a later frame.
    RefPtr<Scene> next = std::move(pending_);
    // Must be read before running_ changes.
    const bool first = !running_;
    if (next == running_) {
        Log::warning("Scene", "replaceScene with the scene already shown; ignored");
        return;
    }
    // The touch is ended while the scene that received it is still in place.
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
    // The incoming scene counts as the running one from the start of the transition. The outgoing
    // one gets exitStartTree now but stays in the tree until finishTransition; the incoming one
    // gets enteredTree only then.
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
    // Comes after the outgoing scene has been cleaned up and the transition has ended.
    transition->getIncomingScene()->enteredTree();
}

void Director::retireScene(Scene* scene) {
    scene->cleanupTree();
    sceneLeft_ = true;
}

void Director::notify(Scene* scene, const Transition* transition, bool first) {
    if (!sceneChangeObserver_) return;
    // Kind and duration keep their empty values for a plain replacement.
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
    // Paused frames aren't drawn, so what changed meanwhile has to be shown now.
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
    // Cleared before any work, so a request made during this frame counts for the next one.
    frameRequested_ = false;
    // Posted work and input change what is shown more often than not; they are rare enough to
    // redraw for without looking closer.
    if (!MainQueue::instance().empty()) requestRedraw();
    MainQueue::instance().drain();
    // Has to be asked before delivery.
    if (eventDispatcher_.hasQueuedEvents()) requestRedraw();
    eventDispatcher_.deliverQueuedEvents(running_.get(), isInTransition());
    if (!paused_) {
        scheduler_.update(dt);
        if (transition_) {
            requestRedraw();
            if (transition_->advance(dt)) finishTransition();
        }
    }
    // Runs while paused too. During a transition the change waits, but it can follow in the same
    // frame in which the transition finishes.
    if (!transition_) applyPendingSceneChange();
    // Without a context, or while paused, draw isn't reached and a requested redraw stays pending.
    lastFrameDrawn_ = context && frameShouldDraw() && draw(*context);
}

void Director::requestRedrawOf(Node& node) {
    redrawRequested_ = true;
    if (wholeRedraw_) return;
    if (changedNodes_.size() > kMaxChangedNodes) {
        requestRedraw();
        return;
    }
    // Only the last entry is compared, which cheaply catches a node changed several times in a
    // row; other duplicates go in damagedArea. The list owns its nodes, so one that is removed
    // from the tree lives until its old place has been read.
    if (changedNodes_.empty() || changedNodes_.back().get() != &node) changedNodes_.emplace_back(&node);
}

bool Director::frameShouldDraw() const { return !paused_ && (!drawOnChange_ || redrawRequested_); }

// A zero duration means run the next frame now; no value means there is nothing to wait for. A
// waiting scene is checked before the pause because it is applied even then.
std::optional<Duration> Director::timeUntilWork() const {
    if (pending_) return Duration();
    // Paused, nothing runs but what input or posted work starts.
    if (paused_) return std::nullopt;
    // A drawn frame is followed by another at once, so waiting starts only after a frame that drew
    // nothing.
    if (lastFrameDrawn_ || frameRequested_ || redrawRequested_ || transition_) return Duration();
    return scheduler_.timeUntilNextTimer();
}

// No value means the whole screen must be drawn; an empty rectangle means that nothing visible
// changed.
std::optional<Rect> Director::damagedArea(const RenderContext& context) {
    std::vector<RefPtr<Node>> changed = std::move(changedNodes_);
    changedNodes_.clear();
    if (wholeRedraw_ || !drawOnChange_ || transition_) return std::nullopt;
    // Sorting by address puts duplicates side by side for std::unique; the order has no other
    // meaning.
    std::sort(changed.begin(), changed.end(),
              [](const RefPtr<Node>& a, const RefPtr<Node>& b) { return a.get() < b.get(); });
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // Where they were, read before any measuring visit runs.
    Rect area;
    // Both the old and the new place need repainting. A node 10 wide that moves from x 0 to x 30
    // gives an area from 0 to 40.
    for (const auto& node : changed) {
        if (const auto before = node->drawnBoundsIn(context)) area = area.united(*before);
    }
    MeasuringContext measure;
    for (const auto& node : changed) {
        // A hidden node adds only the place it used to cover.
        if (!node->isShown()) continue;
        const Node* parent = node->getParent();
        // The visit takes the parent's transform, as it would when reached from the root.
        node->visit(measure, parent ? parent->getNodeToWorldTransform() : Transform::identity());
        area = area.united(measure.takeDrawnBounds());
    }
    const Size visible = getVisibleSize();
    return area.intersected(Rect(0.f, 0.f, visible.width, visible.height));
}

bool Director::draw(RenderContext& context) {
    const std::optional<Rect> damage = damagedArea(context);
    // Cleared only after damagedArea has read it.
    wholeRedraw_ = false;
    if (damage && damage->isEmpty()) {
        // What changed draws nothing on screen (moved while transparent, off screen).
        redrawRequested_ = false;
        // Reported as not drawn, so the loop may go idle.
        return false;
    }
    lastDamage_ = damage;
    context.beginFrame(getVisibleSize(), clearColor_, damage);
    // While a transition runs it is the root that is visited, in place of the running scene.
    Node* root = transition_ ? static_cast<Node*>(transition_.get()) : running_.get();
    if (root) root->visit(context, Transform::identity());
    lastDrawCalls_ = context.drawCallCount();
    context.endFrame();
    ++drawnFrameCount_;
    // After the draw: what the draw itself touched is on screen already.
    redrawRequested_ = false;
    changedNodes_.clear();
    return true;
}

}  // namespace engine
