/*
 * Moves the target in a straight line, working out each position afresh from the recorded start,
 * so rounding does not build up and positions set meanwhile are overwritten.
 */
#include "engine/scene/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(Duration duration, Vec2 delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (target_) target_->setPosition(start_ + delta_ * progress);
}

}  // namespace engine
