/*
 * Fixes both angles at the start and interpolates between them, so updates do not accumulate: 30
 * degrees turned by 90 ends at 120 and is at 75 halfway.
 */
#include "engine/scene/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(Duration duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    end_ = endAngle(start_, arg_);
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + (end_ - start_) * progress);
}

}  // namespace engine
