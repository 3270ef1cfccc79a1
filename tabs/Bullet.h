#pragma once
// One sprite of the shooting test: it flies from where it was put in the direction `angle`, bending
// a little at every step. The widget owns its sprite through the tree; Shooting owns the bullets.

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

class Bullet : public engine::Widget {
public:
    // Points per step and the bend per step, in radians.
    static constexpr float kSpeed = 6.5f;
    static constexpr float kBend = 0.001f;

    static Bullet* create();

    void setPos(engine::Vec2 point);
    // One step along the path; the elapsed time is not read.
    void updatePos(float dt);

    engine::Vec2 pos;
    float angle = 0.0f;
    engine::Sprite* sprite = nullptr;

protected:
    Bullet() = default;
    bool init() override;
};
