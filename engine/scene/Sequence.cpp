/*
 * Plays a list of actions back to back by mapping its own progress onto the step that covers that
 * moment. The constructor turns the durations into start times, startWithTarget rewinds to the
 * first step, and update starts, feeds and finishes steps as time passes them. One update may
 * finish several steps, so a long frame skips none. A cleared target_ tells update that a step has
 * ended the whole sequence.
 */
#include "engine/scene/Sequence.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions, const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action)
            kept.emplace_back(action);
        else
            Log::warning("Action", "%s: skipping a null action", owner);
    }
    return kept;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = collect(actions, "Sequence");
    Duration total;
    for (const auto& action : kept) total += action->getDuration();
    auto* sequence = new Sequence(std::move(kept), total);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, Duration total)
    : FiniteTimeAction(total), actions_(std::move(actions)) {
    double start = 0.0;
    for (const auto& action : actions_) {
        starts_.push_back(start);
        start += action->getDuration().asSeconds();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    const double now = progress * getDuration().asSeconds();
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double length = action.getDuration().asSeconds();
        const double end = starts_[current_] + length;
        // With steps of 1 s and 2 s, progress 0.5 gives now = 1.5: the first step is finished and
        // the second gets (1.5 - 1) / 2 = 0.25. A step of zero length has end equal to its start,
        // already reached, so it never gets to the division.
        if (progress < 1.f && now + Scheduler::kTimeTolerance < end) {
            action.update(static_cast<float>((now - starts_[current_]) / length));
            return;
        }
        action.update(1.f);
        // The step may have stopped us (RemoveSelf, or a Call that stops its node's actions).
        if (!target_) return;
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

// Stops just the step in progress; update has already stopped the finished ones.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

}  // namespace engine
