#pragma once
// The press feel of the tabs' buttons that scale back after their action (the scene base's
// addScaleTouch leaves that to the action): press scales to `pressedScale` in 0.1 s, cancel and
// release back to 1.0 in 0.1 s; release runs the action first.

#include <functional>

namespace engine {
class Widget;
}

class TabTouch {
public:
    static constexpr float kPressedScale = 1.2f;
    static constexpr float kSmallPressedScale = 1.1f;

    static void addPressScale(engine::Widget* button, float pressedScale, std::function<void()> onRelease);
};
