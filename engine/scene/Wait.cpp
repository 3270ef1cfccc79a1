/*
 * Creates autoreleased actions that just let their duration pass.
 */
#include "engine/scene/Wait.h"

namespace engine {

Wait* Wait::create(Duration duration) {
    auto* action = new Wait(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
