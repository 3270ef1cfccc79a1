#pragma once
// A raw input event as a runner hands it to the dispatcher. Locations are world design points (y up);
// the runner converts window pixels through the View. Events queue up and are delivered in the
// frame's input phase, after MainQueue has drained. A wheel event carries how far the content under
// the pointer moves, in design points, as a drag of that distance would move it.

#include "engine/base/Geometry.h"
#include "engine/scene/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased, Wheel };

    Type type = Type::TouchBegan;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::None;
    Vec2 distance;

    static InputEvent touch(Type type, Vec2 location, int touchId = 0) {
        return {type, touchId, location, KeyCode::None, {}};
    }
    static InputEvent keyEvent(Type type, KeyCode key) { return {type, 0, {}, key, {}}; }
    static InputEvent wheel(Vec2 location, Vec2 distance) {
        return {Type::Wheel, 0, location, KeyCode::None, distance};
    }
};

}  // namespace engine
