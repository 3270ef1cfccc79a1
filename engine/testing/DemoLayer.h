#pragma once
// A small screen built only on the engine, to show (and test) that a scene runs headlessly: a
// "box" that moves a step right on every tap, a "ticks" counter node whose tag counts one-second
// ticks, and the back key leading, through a fade, to a second demo screen named "end".

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

class DemoLayer : public Layer {
public:
    static constexpr float kBoxSize = 100.f;
    static constexpr float kStep = 50.f;

    static Scene* createScene();
    static DemoLayer* create();
    bool init() override;

    [[nodiscard]] int taps() const { return taps_; }
    [[nodiscard]] int ticks() const { return ticks_; }

private:
    DemoLayer() = default;

    int taps_ = 0;
    int ticks_ = 0;
};

}  // namespace engine::testing
