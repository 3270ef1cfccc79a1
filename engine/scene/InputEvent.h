#pragma once
// A raw input event as a runner hands it to the dispatcher. Locations are world design points (y up);
// the runner converts window pixels through the View. Events queue up and are delivered in the
// frame's input phase, after MainQueue has drained.

#include "engine/base/Geometry.h"
#include "engine/scene/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };

    Type type = Type::TouchBegan;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::None;

    static InputEvent touch(Type type, Vec2 location, int touchId = 0) {
        return {type, touchId, location, KeyCode::None};
    }
    static InputEvent keyEvent(Type type, KeyCode key) { return {type, 0, {}, key}; }
};

}  // namespace engine
