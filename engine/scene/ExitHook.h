#pragma once
// A node that runs a callback when it leaves the running scene, whether it is removed itself or its
// scene goes: for things outside the scene graph (a native ad view, the music) that must follow what
// is shown. Add it to the node whose departure matters; disarm() before removing it on purpose when
// the callback should not run. The hook owns its callback.

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class ExitHook : public Node {
public:
    static ExitHook* create(std::function<void()> onLeave);

    void disarm() { onLeave_ = nullptr; }
    void onExit() override;

private:
    explicit ExitHook(std::function<void()> onLeave) : onLeave_(std::move(onLeave)) {}

    std::function<void()> onLeave_;
};

}  // namespace engine
