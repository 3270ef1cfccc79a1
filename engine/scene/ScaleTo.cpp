/*
 * Creates the action; ScaleBy runs it, towards the given scales instead of multiples.
 */
#include "engine/scene/ScaleTo.h"

namespace engine {

ScaleTo* ScaleTo::create(Duration duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

}  // namespace engine
