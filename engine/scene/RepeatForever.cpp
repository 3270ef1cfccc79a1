/*
 * Drives the inner action round after round, restarting it at most once per step.
 */
#include "engine/scene/RepeatForever.h"

#include "engine/scene/Scheduler.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    const double overflow = inner_->getElapsed() - inner_->getDuration().asSeconds();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A 1 s round at 0.9 s stepped by 0.25 s leaves 0.15 s for the next; a zero-length one is not
    // stepped again, or it would run twice this frame.
    if (inner_->getDuration().asSeconds() > 0.0 && overflow > Scheduler::kTimeTolerance)
        inner_->step(static_cast<float>(overflow));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
