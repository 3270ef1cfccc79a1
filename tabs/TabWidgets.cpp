/*
 * Wraps the caller's release action so that the button scales back to 1.0 in 0.1 s once the action
 * has run.
 */
#include "tabs/TabWidgets.h"

#include <utility>

#include "engine/scene/Actions.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kNormalScale = 1.0f;
constexpr auto kPressTime = engine::seconds(0.1);

}  // namespace

void TabWidgets::addScaleBackTouch(engine::Widget* button, std::function<void()> onRelease) {
    Common::addScaleTouch(button, [button, onRelease = std::move(onRelease)] {
        // The button is used after this call, so onRelease must leave it alive.
        onRelease();
        button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
    });
}
