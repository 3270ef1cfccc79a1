#pragma once
// A one-touch-at-a-time listener. onTouchBegan returns true to claim the touch; a claimer then gets
// moved, ended or cancelled for it. A claiming listener that swallows stops the listeners after it
// from seeing the touch. Handlers left empty do nothing (an empty began claims nothing). The mouse
// wheel walks the listeners in the order of a new touch: onWheel (the pointer's location and the
// distance, see InputEvent) returns true when its node took the wheel, which stops the walk.

#include <functional>

#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"

namespace engine {

class TouchListener : public EventListener {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    std::function<bool(Vec2 location, Vec2 distance)> onWheel;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }

private:
    TouchListener() = default;

    bool swallowTouches_ = false;
};

}  // namespace engine
