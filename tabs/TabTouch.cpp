/*
 * Gives a button its press animation through one touch listener: it scales on touch, returns to
 * normal size on release or cancel, and runs the caller's action on release alone.
 */
#include "tabs/TabTouch.h"

#include "engine/scene/Actions.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kNormalScale = 1.0f;
constexpr auto kPressTime = engine::seconds(0.1);
}  // namespace

// A null button is ignored, so the result of a failed lookup may be passed in.
void TabTouch::addPressScale(engine::Widget* button, float pressedScale, std::function<void()> onRelease) {
    if (!button) return;
    button->addTouchEventListener(
        [button, pressedScale, onRelease = std::move(onRelease)](engine::Ref*, engine::TouchEventType type) {
            switch (type) {
                case engine::TouchEventType::Began:
                    button->runAction(engine::ScaleTo::create(kPressTime, pressedScale));
                    break;
                case engine::TouchEventType::Ended:
                    // The action runs before the scale back, so it must leave the button alive.
                    onRelease();
                    button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                    break;
                case engine::TouchEventType::Canceled:
                    button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                    break;
                case engine::TouchEventType::Moved:
                    break;
            }
        });
}
