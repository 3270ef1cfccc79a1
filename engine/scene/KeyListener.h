#pragma once
// Key presses and releases; the game reacts to releases (the back key). Every registered, enabled
// listener hears every key, in dispatcher order; nothing swallows keys.

#include <functional>

#include "engine/scene/EventListener.h"
#include "engine/scene/KeyCode.h"

namespace engine {

class KeyListener : public EventListener {
public:
    static KeyListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    KeyListener() = default;
};

}  // namespace engine
