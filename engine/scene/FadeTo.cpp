/*
 * Moves a node's opacity in a straight line from its value at the start to a fixed end, which is
 * 255 for a fade in and 0 for a fade out.
 */
#include "engine/scene/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;
}  // namespace

FadeTo* FadeTo::create(Duration duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (!target_) return;
    const float value = start_ + (static_cast<float>(end_) - start_) * progress;
    // Rounded, not cut off: from 0 to 255, a progress of 0.5 gives 127.5 and sets 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeTo* FadeIn::create(Duration duration) { return FadeTo::create(duration, kOpaque); }

FadeTo* FadeOut::create(Duration duration) { return FadeTo::create(duration, kTransparent); }

}  // namespace engine
