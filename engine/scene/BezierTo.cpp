/*
 * Evaluates the curve separately for x and y at each progress value and sets the target's position
 * from it.
 */
#include "engine/scene/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Gives a at t = 0 and d at t = 1. For 0, 0, 10, 10 at t = 0.5 the result is 5.
float cubic(float a, float b, float c, float d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}
}  // namespace

BezierTo* BezierTo::create(Duration duration, const BezierPath& path) {
    auto* action = new BezierTo(duration, path);
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at the start rather than in create, so the curve begins wherever the node is by then.
    start_ = target->getPosition();
}

void BezierTo::update(float progress) {
    if (!target_) return;
    target_->setPosition(cubic(start_.x, path_.control1.x, path_.control2.x, path_.end.x, progress),
                         cubic(start_.y, path_.control1.y, path_.control2.y, path_.end.y, progress));
}

}  // namespace engine
