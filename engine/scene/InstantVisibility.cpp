/*
 * Sets the target's visibility once progress reaches 1, which a zero duration gives on the first
 * step; smaller values change nothing.
 */
#include "engine/scene/InstantVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

InstantVisibility* InstantVisibility::create(bool visible) {
    auto* action = new InstantVisibility(visible);
    action->autorelease();
    return action;
}

void InstantVisibility::update(float progress) {
    if (target_ && progress >= 1.f) target_->setVisible(visible_);
}

}  // namespace engine
