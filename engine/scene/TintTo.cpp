/*
 * Blends the target's colour, channel by channel, from the one it has when the action starts to
 * the end colour.
 */
#include "engine/scene/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float progress) {
    // From 200 to 100 at 0.25 gives 175; lround takes the nearest value where a plain cast would
    // cut the fraction off.
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * progress));
}
}  // namespace

TintTo* TintTo::create(Duration duration, Color3B color) {
    auto* action = new TintTo(duration, color);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    target_->setColor(
        {blend(start_.r, end_.r, progress), blend(start_.g, end_.g, progress), blend(start_.b, end_.b, progress)});
}

}  // namespace engine
