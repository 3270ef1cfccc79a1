/*
 * Detaches the target when progress reaches 1; earlier updates, or a null target, do nothing.
 */
#include "engine/scene/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float progress) {
    if (target_ && progress >= 1.f) target_->removeFromParent();
}

}  // namespace engine
