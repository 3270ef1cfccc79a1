/*
 * Adds up step times and turns them into progress for update; a negative duration is clamped to
 * zero.
 */
#include "engine/scene/FiniteTimeAction.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

FiniteTimeAction::FiniteTimeAction(Duration duration) : duration_(std::max(duration, Duration{})) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    firstStep_ = true;
}

void FiniteTimeAction::step(float dt) {
    firstStep_ = false;
    elapsed_ += dt;
    const double total = duration_.asSeconds();
    // The tolerance lets rounding in the sum still count as the end. A zero total with
    // non-negative dt ends here too, so it never reaches the division.
    const bool atEnd = elapsed_ + Scheduler::kTimeTolerance >= total;
    update(atEnd ? 1.f : static_cast<float>(elapsed_ / total));
}

bool FiniteTimeAction::isDone() const {
    return !firstStep_ && elapsed_ + Scheduler::kTimeTolerance >= duration_.asSeconds();
}

}  // namespace engine
