/*
 * Only creation is here; the movement is RotateBy's, with endAngle() returning the given angle.
 */
#include "engine/scene/RotateTo.h"

namespace engine {

RotateTo* RotateTo::create(Duration duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
}

}  // namespace engine
