/*
 * Maps overall progress onto rounds of the inner action; completed_ counts the finished rounds,
 * and a round is open while it is below times_.
 */
#include "engine/scene/Repeat.h"

#include "engine/scene/Scheduler.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * times), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    const double length = inner_->getDuration().asSeconds();
    const double now = progress * getDuration().asSeconds();
    // Catches up on rounds passed in a long frame: with 3 rounds of 1 s, progress 0.5 is 1.5 s, so
    // round one is finished and round two gets 0.5.
    while (target_ && completed_ < times_) {
        const double roundStart = completed_ * length;
        // A zero-length round does not enter this branch, so the division below never has a zero
        // divisor.
        if (progress < 1.f && now + Scheduler::kTimeTolerance < roundStart + length) {
            inner_->update(static_cast<float>((now - roundStart) / length));
            return;
        }
        inner_->update(1.f);
        if (!target_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    // Leaves no round open, so a second stop() does not stop the inner action again.
    completed_ = times_;
    FiniteTimeAction::stop();
}

}  // namespace engine
