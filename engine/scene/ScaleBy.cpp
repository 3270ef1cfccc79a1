/*
 * Reads the target's scale when started and interpolates each axis on its own from there to the
 * value endScale() gives.
 */
#include "engine/scene/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(Duration duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // From scale 2 with factor 3 the end is 6, and halfway is 4.
    endX_ = endScale(startX_, argX_);
    endY_ = endScale(startY_, argY_);
}

void ScaleBy::update(float progress) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * progress);
    target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}

}  // namespace engine
