#pragma once
// A clipped view onto a larger inner container that the finger drags. The inner container is never
// smaller than the view. Children go into the inner container (getInnerContainer()->addChild); only
// those that overlap the view are visited when drawing, so content scrolled out of sight costs nothing.
// With bounce on, a drag may pull past the edges and springs back on release; with it off the
// container stops at the edges. A drag that starts on a widget inside takes the touch over from it
// once the finger has moved kScrollThreshold points.

#include "engine/base/Duration.h"
#include "engine/ui/Panel.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Panel {
public:
    static constexpr float kScrollThreshold = 10.f;
    static constexpr double kBounceBackSeconds = 0.3;
    static constexpr float kDefaultEaseRate = 2.f;

    static ScrollView* create(Size viewSize = {});

    void setDirection(ScrollDirection direction) { changeDrawn(direction_, direction); }
    [[nodiscard]] ScrollDirection getDirection() const { return direction_; }
    [[nodiscard]] Node* getInnerContainer() const { return inner_; }
    // Clamped to at least the view's size.
    void setInnerContainerSize(Size size);
    [[nodiscard]] Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 position);
    [[nodiscard]] Vec2 getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { changeDrawn(scrollBar_, enabled); }
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBar_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Scrolls over `duration` with an ease-out when `attenuated`, linearly otherwise.
    void scrollToTop(Duration duration, bool attenuated = true);
    void scrollToBottom(Duration duration, bool attenuated = true);
    [[nodiscard]] bool isScrolling() const { return autoScrolling_; }

    // The view's own children first, then the content's: layouts and code name rows through the view.
    [[nodiscard]] Node* getChildByName(std::string_view name) const override;
    [[nodiscard]] Node* getChildByTag(int tag) const override;

    void setContentSize(Size size) override;
    // The wheel over the view moves the content as a drag of that distance would, without bouncing.
    bool handleWheel(Vec2 worldPoint, Vec2 distance) override;
    void visit(RenderContext& context, const Transform& parentTransform) override;
    // The view rectangle in world space (what clips touches and drawing).
    [[nodiscard]] Rect getWorldViewRect() const { return worldRect(); }

protected:
    ScrollView() = default;
    bool init() override;
    void interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) override;
    // The list view lays out its items when the view changes size.
    virtual void onViewResized() {}
    // Visits the inner container's children that overlap `viewInInner` (the view in the inner
    // container's space); the list view finds its visible rows by bisection.
    virtual void visitContent(RenderContext& context, const Transform& innerWorld, const Rect& viewInInner);

private:
    friend class Widget;
    friend class ScrollInnerContainer;
    void beginDrag();
    void dragTo(Vec2 worldPoint);
    // Moves the content along the view's direction, past its edges only when asked.
    void moveContent(Vec2 delta, bool beyondEdges);
    void endDrag();
    void startAutoScroll(Vec2 target, Duration duration, bool attenuated);
    void stepAutoScroll(float dt);
    [[nodiscard]] Vec2 clampedPosition(Vec2 position) const;
    [[nodiscard]] Vec2 topPosition() const;
    [[nodiscard]] Vec2 bottomPosition() const;
    void drawScrollBar(RenderContext& context, const Transform& viewWorld);

    Node* inner_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool dragging_ = false;
    Vec2 dragLast_;
    Vec2 dragStart_;
    Widget* dragSource_ = nullptr;
    bool autoScrolling_ = false;
    bool autoAttenuated_ = true;
    Vec2 autoFrom_;
    Vec2 autoTo_;
    double autoElapsed_ = 0.0;
    double autoDuration_ = 0.0;
};

}  // namespace engine
