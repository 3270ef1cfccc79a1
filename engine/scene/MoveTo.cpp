/*
 * Reuses MoveBy's motion, deriving the delta at start, after the base class has recorded where the
 * target is.
 */
#include "engine/scene/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(Duration duration, Vec2 position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

}  // namespace engine
