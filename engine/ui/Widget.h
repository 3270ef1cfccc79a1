#pragma once
// The base of every touchable element. A widget takes a touch when it is touch-enabled, enabled,
// shown (it and all its ancestors visible, in the running scene) and the touch falls inside its hit
// area: its content rectangle (following any resize), cut by the view of every clipping ancestor.
// "Touch enabled" and "enabled" are two flags: a touch-disabled widget looks normal and ignores touches;
// a disabled one also shows its disabled look. The touch callback hears began, moved, then ended when
// the finger is lifted inside or cancelled when lifted outside (or when the touch is taken away).
// A widget inside a scroll view hands the touch to it once the finger drags far enough to scroll.
//
// The widget owns its touch listener (registered while it runs) and its callbacks. Every event calls
// the one stored callback object, not a copy, so state kept in a mutable lambda lasts from tap to tap.
// A call keeps both the widget and the callback object alive, so a callback may remove the widget or
// replace itself; a replacement takes effect from the next event.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchListener.h"

namespace engine {

class ScrollView;

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Whether a touch this widget claims stops the listeners below it (default true).
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }

    void addTouchEventListener(TouchCallback callback);
    // Runs after the touch callback's Ended.
    void addClickEventListener(ClickCallback callback);
    // Whether a touch here does anything beyond being claimed (a cover that only blocks has none).
    [[nodiscard]] bool hasTouchCallbacks() const { return touchCallback_ || clickCallback_; }

    // True when the world point lies in the hit area (see above); visibility and flags are not asked.
    [[nodiscard]] virtual bool hitTest(Vec2 worldPoint) const;
    // It and every ancestor visible, and in the running scene.
    [[nodiscard]] bool isShownInTree() const;
    // Why a touch at the point would not reach this widget, or "" when it would (for the test kit).
    [[nodiscard]] std::string whyNotTouchable(Vec2 worldPoint) const;
    // The centre of the hit area in world space (where the test kit taps).
    [[nodiscard]] Vec2 getWorldCenter() const;
    // Pressed while a claimed touch is inside.
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }

    [[nodiscard]] Vec2 getTouchBeganPosition() const { return touchBegan_; }
    [[nodiscard]] Vec2 getTouchMovePosition() const { return touchMoved_; }
    [[nodiscard]] Vec2 getTouchEndPosition() const { return touchEnded_; }

    void onEnter() override;
    void onExit() override;

    // The touch entry points of the widget's listener; a scroll view above forwards through these too.
    bool handleTouchBegan(const Touch& touch);
    void handleTouchMoved(const Touch& touch);
    void handleTouchEnded(const Touch& touch);
    void handleTouchCancelled(const Touch& touch);
    // Ends the current touch as cancelled (a scroll view took it over).
    void cancelTouch();
    // The mouse wheel at a world point; true when this widget took it. A widget that a touch there
    // would reach hands it to its scroll view, or, when it swallows touches (a popup's cover), takes
    // it and does nothing, so nothing beneath scrolls.
    virtual bool handleWheel(Vec2 worldPoint, Vec2 distance);

protected:
    Widget() = default;
    ~Widget() override;

    // Pressed or released look (buttons change their picture).
    virtual void onHighlightChanged() {}
    virtual void onEnabledChanged() {}
    // Scroll views receive the touches of the widgets inside them before those widgets act.
    virtual void interceptTouch(TouchEventType type, Widget* sender, const Touch& touch);
    [[nodiscard]] bool isClaimingTouch() const { return claiming_; }
    // The view rectangle (world) that clips this container's children, if it clips.
    [[nodiscard]] virtual std::optional<Rect> clippingRect() const { return std::nullopt; }

private:
    void fireTouchEvent(TouchEventType type);
    void fireClick();
    void forwardToScrollers(TouchEventType type, const Touch& touch);
    [[nodiscard]] ScrollView* enclosingScrollView() const;
    void setHighlighted(bool highlighted);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    bool touchActive_ = false;  // the dispatcher routes the current touch here
    bool claiming_ = false;     // ...and this widget still acts on it (not taken over by a scroll view)
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    // Shared so that a call in progress keeps its callback alive when the callback replaces itself.
    std::shared_ptr<TouchCallback> touchCallback_;
    std::shared_ptr<ClickCallback> clickCallback_;
    RefPtr<TouchListener> listener_;
};

}  // namespace engine
