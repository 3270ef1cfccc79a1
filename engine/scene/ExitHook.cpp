#include "engine/scene/ExitHook.h"

#include <utility>

namespace engine {

ExitHook* ExitHook::create(std::function<void()> onLeave) {
    auto* hook = new ExitHook(std::move(onLeave));
    hook->autorelease();
    return hook;
}

void ExitHook::onExit() {
    // Once: a hook that is added again later stays quiet.
    if (auto onLeave = std::exchange(onLeave_, nullptr)) onLeave();
}

}  // namespace engine
