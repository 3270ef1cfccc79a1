/*
 * Scrolls by moving one inner container under a fixed, clipped view. Drags, the wheel, jumps and
 * timed scrolls all end in a change of the container's position, and drawing derives the visible
 * area and the scroll bar from that position. The y axis points up, so the content's top shows at
 * y = view height - inner height and its bottom at y = 0. One scheduled step drives timed scrolls
 * and the spring back after a drag; drags, jumps and the wheel cancel it first so that two sources
 * don't move the content at once.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QuadBuilder.h"
#include "engine/scene/RenderContext.h"

namespace engine {

namespace {

constexpr const char* kAutoScrollKey = "scrollViewAutoScroll";
constexpr float kScrollBarWidth = 4.f;
constexpr float kScrollBarMinLength = 20.f;
constexpr Color4B kScrollBarColor{52, 65, 65, 160};

}  // namespace

// The node that holds a scroll view's content; it asks its view which children to visit.
class ScrollInnerContainer final : public Node {
public:
    static ScrollInnerContainer* create(ScrollView* owner) {
        auto* container = new ScrollInnerContainer(owner);
        container->autorelease();
        return container;
    }

    void visit(RenderContext& context, const Transform& parentTransform) override {
        if (!isVisible()) return;
        sortChildrenIfNeeded();
        const Transform world = parentTransform * getNodeToParentTransform();
        const Size view = owner_->getContentSize();
        const Vec2 position = getPosition();
        // Negating the position expresses the view in the container's own space: with the
        // container at y = -300 and a view 200 high, the visible band runs from 300 to 500.
        owner_->visitContent(context, world, Rect(-position.x, -position.y, view.width, view.height));
    }

private:
    explicit ScrollInnerContainer(ScrollView* owner) : owner_(owner) {}

    ScrollView* owner_;  // the view owns this container
};

ScrollView* ScrollView::create(Size viewSize) {
    auto* view = new ScrollView();
    view->autorelease();
    view->init();
    view->setContentSize(viewSize);
    return view;
}

bool ScrollView::init() {
    Panel::init();
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_ = ScrollInnerContainer::create(this);
    addChild(inner_);
    return true;
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    // The size can be set before init() has made the container; there is nothing to lay out then.
    if (!inner_) return;
    // Passing the current inner size through again makes the container grow when the view has
    // become larger than it, and clamps its position to the new edges.
    setInnerContainerSize(inner_->getContentSize());
    onViewResized();
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size clamped(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the content's top edge where it is on screen, so a longer list grows downwards.
    const float oldTop = inner_->getPosition().y + inner_->getContentSize().height;
    const bool wasEmpty = inner_->getContentSize() == Size();
    inner_->setContentSize(clamped);
    // With a view 200 high and the container at y = 0, growing it from 200 to 500 gives y = 200 -
    // 500 = -300, so the top edge stays at 200. A container that had no size yet has no edge to
    // keep and starts at the view's top.
    const float y = wasEmpty ? view.height - clamped.height : oldTop - clamped.height;
    inner_->setPosition(clampedPosition(Vec2(inner_->getPosition().x, y)));
}

Node* ScrollView::getChildByName(std::string_view name) const {
    if (Node* own = Panel::getChildByName(name)) return own;
    return inner_ ? inner_->getChildByName(name) : nullptr;
}

Node* ScrollView::getChildByTag(int tag) const {
    if (Node* own = Panel::getChildByTag(tag)) return own;
    return inner_ ? inner_->getChildByTag(tag) : nullptr;
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// The position is taken as given, without a clamp to the edges.
void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(position); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::clampedPosition(Vec2 position) const {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    // The inner min keeps the lower bound at or below zero, as std::clamp requires. A view 200
    // high over content 500 high allows y from -300 to 0.
    return {std::clamp(position.x, std::min(0.f, view.width - inner.width), 0.f),
            std::clamp(position.y, std::min(0.f, view.height - inner.height), 0.f)};
}

Vec2 ScrollView::topPosition() const {
    const Vec2 position = inner_->getPosition();
    return Vec2(position.x, getContentSize().height - inner_->getContentSize().height);
}

Vec2 ScrollView::bottomPosition() const { return Vec2(inner_->getPosition().x, 0.f); }

void ScrollView::jumpToTop() {
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    inner_->setPosition(topPosition());
}

void ScrollView::jumpToBottom() {
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    inner_->setPosition(bottomPosition());
}

void ScrollView::jumpToLeft() {
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    inner_->setPositionX(0.f);
}

void ScrollView::jumpToRight() {
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    inner_->setPositionX(getContentSize().width - inner_->getContentSize().width);
}

void ScrollView::scrollToTop(Duration duration, bool attenuated) {
    startAutoScroll(topPosition(), duration, attenuated);
}

void ScrollView::scrollToBottom(Duration duration, bool attenuated) {
    startAutoScroll(bottomPosition(), duration, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, Duration duration, bool attenuated) {
    // A zero or negative duration moves at once, which also keeps stepAutoScroll() from dividing
    // by zero.
    if (duration.asSeconds() <= 0.0) {
        unschedule(kAutoScrollKey);
        autoScrolling_ = false;
        inner_->setPosition(target);
        return;
    }
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoElapsed_ = 0.0;
    autoDuration_ = duration.asSeconds();
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    schedule(
        kAutoScrollKey, [this](float dt) { stepAutoScroll(dt); }, Duration());
}

void ScrollView::stepAutoScroll(float dt) {
    autoElapsed_ += dt;
    // Capping at 1 makes a late frame land exactly on the target instead of passing it.
    const float t = static_cast<float>(std::min(1.0, autoElapsed_ / autoDuration_));
    // The eased curve starts fast and slows down: with a rate of 2, half the time covers 1 - 0.5 *
    // 0.5 = 0.75 of the way.
    const float eased = autoAttenuated_ ? 1.f - std::pow(1.f - t, kDefaultEaseRate) : t;
    inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * eased);
    if (t >= 1.f) {
        autoScrolling_ = false;
        unschedule(kAutoScrollKey);
    }
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) {
    const Vec2 location = touch.getLocation();
    switch (type) {
        case TouchEventType::Began:
            dragSource_ = sender;
            dragging_ = false;
            dragStart_ = location;
            dragLast_ = location;
            break;
        case TouchEventType::Moved:
            if (!dragging_) {
                const Vec2 moved = location - dragStart_;
                // Only movement along the scroll direction counts, so a sideways swipe over a
                // vertical list stays with the widget it began on.
                const float along = direction_ == ScrollDirection::Vertical     ? std::abs(moved.y)
                                    : direction_ == ScrollDirection::Horizontal ? std::abs(moved.x)
                                                                                : moved.length();
                if (along < kScrollThreshold) break;
                beginDrag();
                if (sender != this) sender->cancelTouch();
            }
            dragTo(location);
            break;
        // A cancelled touch finishes the drag as a lifted finger does, so content pulled past an
        // edge still springs back.
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            if (dragging_) endDrag();
            dragSource_ = nullptr;
            break;
    }
}

void ScrollView::beginDrag() {
    // The content follows the finger from where it came down, threshold included.
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    dragging_ = true;
}

void ScrollView::dragTo(Vec2 worldPoint) {
    const Vec2 delta = worldPoint - dragLast_;
    dragLast_ = worldPoint;
    moveContent(delta, bounce_);
}

void ScrollView::moveContent(Vec2 delta, bool beyondEdges) {
    // The component across the scroll direction is dropped here, for drags and the wheel alike.
    if (direction_ == ScrollDirection::Vertical) delta.x = 0.f;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0.f;
    const Vec2 next = inner_->getPosition() + delta;
    inner_->setPosition(beyondEdges ? next : clampedPosition(next));
}

bool ScrollView::handleWheel(Vec2 worldPoint, Vec2 distance) {
    // A refused wheel turn leaves a running timed scroll alone; an accepted one stops it.
    if (!whyNotTouchable(worldPoint).empty()) return false;
    unschedule(kAutoScrollKey);
    autoScrolling_ = false;
    moveContent(distance, false);
    return true;
}

void ScrollView::endDrag() {
    dragging_ = false;
    // The clamped position equals the current one unless the drag left the content past an edge,
    // so a scroll starts only when there is a distance to spring back.
    const Vec2 inside = clampedPosition(inner_->getPosition());
    if (!(inside == inner_->getPosition())) startAutoScroll(inside, seconds(kBounceBackSeconds), true);
}

void ScrollView::visitContent(RenderContext& context, const Transform& innerWorld, const Rect& viewInInner) {
    // Both rectangles are in the container's space, so the overlap test needs no transform.
    for (const auto& child : inner_->getChildren())
        if (child->getBoundingBox().intersects(viewInInner)) child->visit(context, innerWorld);
}

void ScrollView::visit(RenderContext& context, const Transform& parentTransform) {
    if (!isVisible()) return;
    // The bar is drawn after the content, and is this view's drawing too.
    const DrawnBoundsScope scope(context, *this);
    Panel::visit(context, parentTransform);
    if (scrollBar_) drawScrollBar(context, parentTransform * getNodeToParentTransform());
}

void ScrollView::drawScrollBar(RenderContext& context, const Transform& viewWorld) {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    // Returning when the content fits also guarantees that the divisor `hidden` below is above
    // zero.
    if (direction_ == ScrollDirection::Horizontal || inner.height <= view.height) return;
    // The bar's length is to the view as the view is to the content: 200 * 200 / 1000 = 40. With y
    // = -400, hidden is 800 and the share is 0.5, so the bar's top is at 200 - 160 * 0.5 = 120.
    const float length = std::max(kScrollBarMinLength, view.height * view.height / inner.height);
    const float hidden = inner.height - view.height;
    const float shownFromTop = std::clamp((inner_->getPosition().y + hidden) / hidden, 0.f, 1.f);
    const float top = view.height - (view.height - length) * shownFromTop;
    const Rect bar(view.width - kScrollBarWidth, top - length, kScrollBarWidth, length);
    context.drawQuad(nullptr, QuadBuilder::make(viewWorld, bar, nullptr, {}, kScrollBarColor));
}

}  // namespace engine
