/*
 * Keeps a tree of retained children and carries changes through it: adding or removing a child
 * runs the life-cycle walks, and setters ask for a redraw only when the node can be seen. Timers,
 * actions and listeners go to the Director's services with the node as their target. World
 * transforms and displayed colours are worked out on demand by climbing the parent links. Drawing
 * sorts children lazily and puts raised nodes on a list that visitRaisingLast works through
 * afterwards. Life-cycle walks use snapshots, because hooks may change the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderContext.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kMaxChannel = 255.f;
constexpr char kPathSeparator = '/';

// The Director whose services a node uses: looked up at each call, since tests replace it.
Director& director() { return Director::instance(); }

}  // namespace

Node* Node::create() {
    auto* node = new Node();
    // A node whose init failed has not been autoreleased yet, so it can be deleted directly.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::~Node() {
    // A child that something else retains outlives this node, and would be left with a dangling
    // parent pointer.
    for (auto& child : children_) child->setParent(nullptr);
    Director& d = director();
    d.getScheduler().unscheduleAll(this);
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getEventDispatcher().removeListenersForTarget(this);
}

// --- tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // A child that has a parent is refused, not moved, and keeps its z order. The overloads below
    // have already set its tag or name by then.
    if (child->parent_) {
        Log::error("Node", "addChild: node '%s' already has a parent", child->name_.c_str());
        return;
    }
    child->localZOrder_ = localZOrder;
    // Numbers come from the parent's counter and grow with each child added; sortChildrenIfNeeded
    // uses them to order children of equal z.
    child->arrival_ = arrivalCounter_++;
    child->setParent(this);
    children_.emplace_back(child);
    childrenNeedSort_ = true;
    if (child->visible_) redrawIfShown();
    // A parent whose entry is finished brings the child all the way in. One still entering leaves
    // the second stage to its own enteredTree walk.
    if (running_) {
        child->enterTree();
        if (entered_) child->enteredTree();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, std::string_view name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (const auto index = indexOfChild(child)) detachChild(*index, cleanup);
}

std::optional<std::size_t> Node::indexOfChild(const Node* child) const {
    // From the back: a list emptied newest first finds each child at once.
    const auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it == children_.rend()) return std::nullopt;
    // rend() - it is the index plus one: with three children, a match on the last gives 3 - 0 - 1
    // = 2.
    return static_cast<std::size_t>(children_.rend() - it - 1);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Taking the last child avoids shifting the others, and reading the size again each turn copes
// with hooks that change the list.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks even if it is the last reference.
    RefPtr<Node> child = children_[index];
    // A child that never finished entering gets no onExitStart, but onExit runs either way.
    if (running_) {
        if (child->entered_) child->exitStartTree();
        child->exitTree();
    }
    if (cleanup) child->cleanupTree();
    // The hooks may have rearranged the children; find it again.
    if (const auto at = indexOfChild(child.get()))
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*at));
    // Cleared only now, so that the exit hooks and cleanup can still reach the parent.
    child->setParent(nullptr);
    // The parent asks for the redraw, since the child no longer counts as running and its own
    // request would be dropped.
    if (child->visible_) redrawIfShown();
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::findNode(std::string_view path) const {
    const Node* node = this;
    // For "a/b" the first turn looks up "a" and leaves "b"; the second finds no separator, looks
    // up "b" and empties the path. A missing step makes node null and ends the loop.
    while (node && !path.empty()) {
        const auto cut = path.find(kPathSeparator);
        node = node->getChildByName(path.substr(0, cut));
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    // Still being at this node means the path was empty, which counts as not found.
    return const_cast<Node*>(node == this ? nullptr : node);
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // The topmost node of a detached tree need not be a Scene; the cast then gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- properties ---------------------------------------------------------------------------------

void Node::requestRedraw() { director().requestRedraw(); }

// Leaves out the node's own flag for setVisible: just after hiding, isShown() is false although
// the screen has to change.
bool Node::ancestorsShown() const {
    if (!running_) return false;
    for (const Node* p = parent_; p; p = p->parent_)
        if (!p->visible_) return false;
    return true;
}

void Node::redrawIfShown() {
    if (isShown()) director().requestRedrawOf(*this);
}

void Node::setPosition(Vec2 position) { changeDrawn(position_, position); }
void Node::setAnchorPoint(Vec2 anchor) { changeDrawn(anchor_, anchor); }
void Node::setContentSize(Size size) { changeDrawn(contentSize_, size); }
void Node::setScaleX(float scale) { changeDrawn(scaleX_, scale); }
void Node::setScaleY(float scale) { changeDrawn(scaleY_, scale); }
void Node::setRotation(float degrees) { changeDrawn(rotation_, degrees); }
void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Shown or hidden: either way the screen changes when the ancestors show.
    if (ancestorsShown()) director().requestRedrawOf(*this);
}
void Node::setOpacity(std::uint8_t opacity) { changeDrawn(opacity_, opacity); }
void Node::setColor(Color3B color) { changeDrawn(color_, color); }
void Node::setFlippedX(bool flipped) { changeDrawn(flippedX_, flipped); }

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The parent sorts when its order is next needed, so several changes in a row cost one sort.
    if (parent_) parent_->childrenNeedSort_ = true;
    redrawIfShown();
}

std::uint8_t Node::getDisplayedOpacity() const {
    // Kept as a float and rounded once at the end, so errors do not add up over deep trees.
    // Opacity 128 under a parent of 128 gives 128 * 128 / 255 = 64.25, shown as 64.
    float opacity = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) opacity *= p->opacity_ / kMaxChannel;
    return static_cast<std::uint8_t>(std::lround(opacity));
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        r *= p->color_.r / kMaxChannel;
        g *= p->color_.g / kMaxChannel;
        b *= p->color_.b / kMaxChannel;
    }
    return {static_cast<std::uint8_t>(std::lround(r)), static_cast<std::uint8_t>(std::lround(g)),
            static_cast<std::uint8_t>(std::lround(b))};
}

// --- geometry -----------------------------------------------------------------------------------

Transform Node::getNodeToParentTransform() const {
    // Clockwise degrees with y up: a negative mathematical angle.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // At 90 degrees and scale 1 the cosine is 0 and the sine -1, so the x axis turns to (0, -1),
    // pointing down: clockwise with y up.
    const Transform rotateScale{cosine * scaleX_, sine * scaleX_, -sine * scaleY_, cosine * scaleY_, 0.f, 0.f};
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Shifting the anchor to the origin first makes the node turn and scale about it. With anchor
    // (0.5, 0.5) and size 100 x 40 the shift is (-50, -20), and the anchor ends up exactly on
    // position_.
    Transform t = rotateScale * Transform{1.f, 0.f, 0.f, 1.f, -anchorPoints.x, -anchorPoints.y};
    t.tx += position_.x;
    t.ty += position_.y;
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each parent goes on the left because its transform applies after those of the nodes below
    // it; swapping the factors would give wrong places under rotated or scaled parents.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getNodeToWorldTransform().inverse().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect({}, contentSize_)); }

bool Node::hitTest(Vec2 worldPoint) const {
    // A node without area has no inside (a bare container is never hit).
    if (contentSize_.width <= 0.f || contentSize_.height <= 0.f) return false;
    // Testing in the node's own space lets one upright rectangle serve rotated and scaled nodes
    // too.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, contentSize_.width, contentSize_.height).contains(local);
}

// --- life cycle ---------------------------------------------------------------------------------

void Node::forEachChild(void (Node::*step)()) {
    // The copy also retains each child, so one that an earlier sibling's hook removed can still be
    // asked for its parent.
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const auto& child : snapshot)
        if (child->parent_ == this) (child.get()->*step)();
}

void Node::enterTree() {
    // Set before the walk, so a child added by a hook enters through addChild; the snapshot does
    // not hold it if it was taken earlier. It also means that timers and actions started in the
    // hooks are not added paused.
    running_ = true;
    Director& d = director();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    forEachChild(&Node::enterTree);
    onEnter();
}

void Node::enteredTree() {
    // Set first for the same reason: a child added during this walk gets its enteredTree from
    // addChild.
    entered_ = true;
    forEachChild(&Node::enteredTree);
    onEntered();
}

void Node::exitStartTree() {
    entered_ = false;
    forEachChild(&Node::exitStartTree);
    onExitStart();
}

void Node::exitTree() {
    // The hook runs while the node still counts as running. A child it adds enters at once and
    // then leaves with the others in the walk below.
    onExit();
    Director& d = director();
    d.getEventDispatcher().nodeLeaving(this);
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    running_ = false;
    entered_ = false;
    forEachChild(&Node::exitTree);
}

void Node::cleanup() {
    Director& d = director();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
}

void Node::cleanupTree() {
    // Retained: a cleanup override may drop the last outside reference to a child.
    RefPtr<Node> self(this);
    cleanup();
    // Done here and not in cleanup(), so listeners go even when an override of cleanup() does not
    // call the base.
    director().getEventDispatcher().removeListenersForTarget(this);
    const std::vector<RefPtr<Node>> snapshot = children_;
    // Unlike forEachChild this does not check the parent: a child that an earlier cleanup removed
    // is still cleaned.
    for (const auto& child : snapshot) child->cleanupTree();
}

// --- timers -------------------------------------------------------------------------------------

void Node::schedule(std::string_view key, TimerCallback callback, Duration interval, unsigned repeat, Duration delay) {
    // The last argument adds the timer paused while the node is outside the running scene;
    // enterTree resumes it.
    director().getScheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::string_view key, TimerCallback callback, Duration delay) {
    // A repeat of 0 means no runs after the first, so the zero interval plays no part.
    schedule(key, std::move(callback), {}, 0, delay);
}

void Node::unschedule(std::string_view key) { director().getScheduler().unschedule(this, key); }

void Node::unscheduleAll() { director().getScheduler().unscheduleAll(this); }

bool Node::isScheduled(std::string_view key) const { return director().getScheduler().isScheduled(this, key); }

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    director().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { director().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps this node from stopping an action that runs on another one.
    if (action && action->getTarget() == this) director().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { director().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return director().getActionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager().getNumberOfRunningActions(this);
}

// --- drawing ------------------------------------------------------------------------------------

void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) return;
    // The arrival number is compared because stability alone would keep the previous order: a
    // child raised to z 1, sorted and put back to 0 would stay behind its siblings instead of
    // returning to its place.
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_ : a->arrival_ < b->arrival_;
    });
    childrenNeedSort_ = false;
}

std::optional<Rect> Node::drawnBoundsIn(const RenderContext& context) const {
    // Frame 0 stands for never drawn, and the scope below records nothing for a context at frame
    // 0, so zero must not count as a match.
    if (drawnFrame_ == 0 || drawnFrame_ != context.frameNumber()) return std::nullopt;
    return drawnBounds_;
}

// Sets aside what the context has collected so far, so that the destructor can tell this subtree's
// drawing from what came before it.
Node::DrawnBoundsScope::DrawnBoundsScope(RenderContext& context, Node& node)
    : context_(context), node_(node), outer_(context.takeDrawnBounds()) {}

Node::DrawnBoundsScope::~DrawnBoundsScope() {
    const Rect drawn = context_.takeDrawnBounds();
    if (context_.frameNumber() != 0) {
        node_.drawnBounds_ = drawn;
        node_.drawnFrame_ = context_.frameNumber();
    }
    // Gives back both parts, so that an enclosing scope covers its descendants as well as itself.
    context_.addDrawnBounds(outer_.united(drawn));
}

namespace {

// A raised node met while drawing, with where it hangs.
struct RaisedDraw {
    Node* node;
    // Stored because the walk that worked it out is over by the time the node draws.
    Transform parentTransform;
};
// The raised nodes of the scene being drawn (null outside a scene's draw), and the one drawing now.
std::vector<RaisedDraw>* raisedDraws = nullptr;
// Lets visit tell the postponed call from the first meeting; without it a raised node would be put
// back on the list at every attempt to draw it.
const Node* drawingRaised = nullptr;

// The index of the next raised node to take: the lowest global z, the earliest met among equals.
template <class Entry, class GlobalZ>
std::size_t nextRaised(const std::vector<Entry>& entries, std::size_t from, GlobalZ globalZ) {
    std::size_t best = from;
    for (std::size_t i = from + 1; i < entries.size(); ++i) {
        // Strictly less, so a tie keeps the earlier entry: for z values 5, 3, 3 the result is
        // index 1.
        if (globalZ(entries[i]) < globalZ(entries[best])) best = i;
    }
    return best;
}

}  // namespace

void Node::setGlobalZOrder(int z) {
    if (globalZOrder_ == z) return;
    // No sort mark is needed, unlike for local z: raised nodes are picked by global z afresh in
    // each draw.
    globalZOrder_ = z;
    redrawIfShown();
}

void Node::visitRaisingLast(Node& root, RenderContext& context, const Transform& parentTransform) {
    std::vector<RaisedDraw> raised;
    // The previous list is put back at the end, so a nested call has a list of its own and leaves
    // the outer one intact.
    auto* outer = std::exchange(raisedDraws, &raised);
    // The qualified call bypasses root's own override, which would recurse if it is the one that
    // called this function.
    root.Node::visit(context, parentTransform);
    // Drawing a raised node may meet more of them; they join the list.
    for (std::size_t done = 0; done < raised.size(); ++done) {
        const std::size_t next = nextRaised(raised, done, [](const RaisedDraw& r) { return r.node->globalZOrder_; });
        // A rotation, not a swap, keeps the passed-over entries in the order they were met. For z
        // values 2, 2, 1 the last moves to the front and the two 2s stay in order; a swap would
        // reverse them.
        std::rotate(raised.begin() + static_cast<std::ptrdiff_t>(done),
                    raised.begin() + static_cast<std::ptrdiff_t>(next),
                    raised.begin() + static_cast<std::ptrdiff_t>(next) + 1);
        // Copied, because drawing may append to the list and move its storage.
        const RaisedDraw draw = raised[done];
        const Node* outerDrawing = std::exchange(drawingRaised, draw.node);
        draw.node->visit(context, draw.parentTransform);
        drawingRaised = outerDrawing;
    }
    raisedDraws = outer;
}

// Follows the same order as visit and visitRaisingLast without drawing. A change to the order
// there must be made here too, or touches would no longer match what lies on top.
void Node::walkInDrawOrder(Node& root, const std::function<void(Node&)>& each) {
    std::vector<Node*> raised;
    const auto walk = [&](auto& self, Node& node, bool raisedRoot) -> void {
        // raisedRoot is true for the node a walk starts from, so a raised node taken off the list
        // is walked and not put off again.
        if (node.globalZOrder_ > 0 && !raisedRoot) {
            raised.push_back(&node);
            return;
        }
        node.sortChildrenIfNeeded();
        // A copy keeps the index valid and the children alive if the callback changes this node's
        // list between the two loops.
        const std::vector<RefPtr<Node>> children = node.children_;
        std::size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) self(self, *children[i], false);
        each(node);
        for (; i < children.size(); ++i) self(self, *children[i], false);
    };
    walk(walk, root, true);
    // The size is read again each turn, since walking one raised subtree may add further raised
    // nodes.
    for (std::size_t done = 0; done < raised.size(); ++done) {
        const std::size_t next = nextRaised(raised, done, [](const Node* n) { return n->globalZOrder_; });
        std::rotate(raised.begin() + static_cast<std::ptrdiff_t>(done),
                    raised.begin() + static_cast<std::ptrdiff_t>(next),
                    raised.begin() + static_cast<std::ptrdiff_t>(next) + 1);
        walk(walk, *raised[done], true);
    }
}

void Node::visit(RenderContext& context, const Transform& parentTransform) {
    if (!visible_) return;
    // Outside visitRaisingLast there is no list, and a raised node draws in its place. The
    // transform is saved with it because its ancestors' position still applies, although its
    // drawing comes later.
    if (globalZOrder_ > 0 && raisedDraws && drawingRaised != this) {
        raisedDraws->push_back({this, parentTransform});
        return;
    }
    // Opened after the early returns, so a hidden node keeps its old frame number and
    // drawnBoundsIn reports nothing for the new frame.
    const DrawnBoundsScope scope(context, *this);
    sortChildrenIfNeeded();
    const Transform world = parentTransform * getNodeToParentTransform();
    std::size_t i = 0;
    // The index carries over to the second loop: with z values -1, 0, 2 it stops at 1, the node
    // draws itself, and the children at 0 and 2 follow on top.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(context, world);
    draw(context, world);
    for (; i < children_.size(); ++i) children_[i]->visit(context, world);
}

void Node::draw(RenderContext&, const Transform&) {}

}  // namespace engine
