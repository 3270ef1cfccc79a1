/*
 * Turns the touches and wheel moves that reach a scene-graph listener into highlight changes,
 * touch events and clicks. Entering the scene registers the listener, whose lambdas lead to the
 * handleTouch methods. Those offer the touch to the enclosing scroll view before firing an event,
 * because that view may call cancelTouch in between. Two flags carry the state through a touch:
 * touchActive_ keeps the touch routed here, while claiming_ says whether the widget still acts on
 * it. At the lift, the highlight left by the last move decides between a click and a cancel.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

constexpr float kHalf = 0.5f;

// An empty function becomes a null pointer, so callStored and hasTouchCallbacks need to test only
// the pointer.
template <class Callback>
std::shared_ptr<Callback> share(Callback callback) {
    return callback ? std::make_shared<Callback>(std::move(callback)) : nullptr;
}

// Calls the stored object itself; the local handle keeps it alive if the call replaces it.
template <class Callback, class... Args>
void callStored(const std::shared_ptr<Callback>& stored, Args... args) {
    if (!stored) return;
    const std::shared_ptr<Callback> callback = stored;
    (*callback)(args...);
}

}  // namespace

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

void Widget::addTouchEventListener(TouchCallback callback) { touchCallback_ = share(std::move(callback)); }

void Widget::addClickEventListener(ClickCallback callback) { clickCallback_ = share(std::move(callback)); }

// When onEnabledChanged runs, enabled_ has its new value and a disabled widget has lost its
// highlight, so an override can pick its look from both.
void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    redrawIfShown();
    if (!enabled) setHighlighted(false);
    onEnabledChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // Before the first onEnter there is no listener yet; onEnter then applies the stored flag.
    if (listener_) listener_->setSwallowTouches(swallow);
}

// The widget's own rectangle is tested in its local space, the ancestors' clips in world space.
// Local (30, 20) lies in a 100 by 40 widget, yet the point is refused if a clipping ancestor's
// view leaves it out.
bool Widget::hitTest(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size size = getContentSize();
    if (!Rect(Vec2(), size).contains(local)) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* container = dynamic_cast<const Widget*>(node);
        if (!container) continue;
        if (const auto clip = container->clippingRect(); clip && !clip->contains(worldPoint)) return false;
    }
    return true;
}

bool Widget::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return isRunning();
}

// Tests the same conditions as handleTouchBegan, so a change to one belongs in both. handleWheel
// takes the empty string as a yes.
std::string Widget::whyNotTouchable(Vec2 worldPoint) const {
    if (!isRunning()) return "is not in the running scene";
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return node == this ? "is invisible" : "has an invisible ancestor \"" + node->getName() + "\"";
    if (!touchEnabled_) return "is not touch-enabled";
    if (!enabled_) return "is disabled";
    if (!hitTest(worldPoint)) return "is not under the point (outside its size or clipped away)";
    return {};
}

Vec2 Widget::getWorldCenter() const {
    const Size size = getContentSize();
    return convertToWorldSpace(Vec2(size.width * kHalf, size.height * kHalf));
}

void Widget::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        // The lambdas hold a bare this; a RefPtr would make the widget and its listener keep each
        // other alive.
        listener_->onTouchBegan = [this](const Touch& touch) { return handleTouchBegan(touch); };
        listener_->onTouchMoved = [this](const Touch& touch) { handleTouchMoved(touch); };
        listener_->onTouchEnded = [this](const Touch& touch) { handleTouchEnded(touch); };
        listener_->onTouchCancelled = [this](const Touch& touch) { handleTouchCancelled(touch); };
        listener_->onWheel = [this](Vec2 at, Vec2 distance) { return handleWheel(at, distance); };
    }
    listener_->setSwallowTouches(swallowTouches_);
    if (!listener_->isRegistered())
        Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(listener_.get(), this);
}

// Resets the touch without firing Canceled. Later moves or a lift of that touch stop at the
// touchActive_ test.
void Widget::onExit() {
    touchActive_ = false;
    claiming_ = false;
    setHighlighted(false);
    Node::onExit();
}

bool Widget::handleWheel(Vec2 worldPoint, Vec2 distance) {
    if (!whyNotTouchable(worldPoint).empty()) return false;
    if (ScrollView* view = enclosingScrollView()) return view->handleWheel(worldPoint, distance);
    return isSwallowTouches();
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    return nullptr;
}

void Widget::forwardToScrollers(TouchEventType type, const Touch& touch) {
    interceptTouch(type, this, touch);
    // The search starts at the parent, so a scroll view does not get its own touch twice.
    if (ScrollView* view = enclosingScrollView()) view->interceptTouch(type, this, touch);
}

void Widget::interceptTouch(TouchEventType, Widget*, const Touch&) {}

bool Widget::handleTouchBegan(const Touch& touch) {
    if (!touchEnabled_ || !enabled_ || !isShownInTree() || !hitTest(touch.getLocation())) return false;
    RefPtr<Widget> self(this);
    touchActive_ = true;
    // Set before forwarding, as cancelTouch does nothing while claiming_ is false.
    claiming_ = true;
    touchBegan_ = touch.getLocation();
    setHighlighted(true);
    forwardToScrollers(TouchEventType::Began, touch);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::handleTouchMoved(const Touch& touch) {
    if (!touchActive_) return;
    RefPtr<Widget> self(this);
    touchMoved_ = touch.getLocation();
    forwardToScrollers(TouchEventType::Moved, touch);
    // After a takeover touchActive_ stays true, so the scroll view still gets the moves while this
    // widget fires nothing.
    if (!claiming_) return;
    setHighlighted(hitTest(touch.getLocation()));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::handleTouchEnded(const Touch& touch) {
    if (!touchActive_) return;
    RefPtr<Widget> self(this);
    touchActive_ = false;
    touchEnded_ = touch.getLocation();
    forwardToScrollers(TouchEventType::Ended, touch);
    if (!claiming_) return;
    claiming_ = false;
    // Read before the next line clears it.
    const bool inside = highlighted_;
    setHighlighted(false);
    fireTouchEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
    if (inside) fireClick();
}

void Widget::handleTouchCancelled(const Touch& touch) {
    if (!touchActive_) return;
    RefPtr<Widget> self(this);
    touchActive_ = false;
    touchEnded_ = touch.getLocation();
    forwardToScrollers(TouchEventType::Canceled, touch);
    cancelTouch();
}

// Clearing claiming_ first means a second call, even from the callback, fires no second Canceled.
void Widget::cancelTouch() {
    if (!claiming_) return;
    claiming_ = false;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    RefPtr<Widget> self(this);
    callStored(touchCallback_, static_cast<Ref*>(this), type);
}

void Widget::fireClick() {
    RefPtr<Widget> self(this);
    callStored(clickCallback_, static_cast<Ref*>(this));
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    redrawIfShown();
    onHighlightChanged();
}

}  // namespace engine
