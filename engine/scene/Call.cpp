/*
 * Runs the stored function when progress reaches 1, once per start; starting again rearms it.
 */
#include "engine/scene/Call.h"

namespace engine {

Call* Call::create(std::function<void()> function) {
    auto* action = new Call(std::move(function));
    action->autorelease();
    return action;
}

void Call::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void Call::update(float progress) {
    if (progress < 1.f || called_) return;
    // Set first, so an update from inside the function can't call it twice.
    called_ = true;
    if (function_) function_();
}

}  // namespace engine
