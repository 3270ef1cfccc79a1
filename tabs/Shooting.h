#pragma once
// A test scene that sprays bullets from one point, fifty a second, each a little further round than
// the one before. The game never opens it; the desktop build does with --scene Shooting. The scene
// keeps its bullets in a list and lets go of those that have left the screen. The engine owns the
// scene; the list holds a reference to each bullet while it flies.

#include <vector>

#include "core/Common.h"
#include "engine/base/RefPtr.h"

class Bullet;

class Shooting : public Common {
public:
    static constexpr float kTurnPerShot = 0.19198622f;  // 11 degrees
    static constexpr engine::Vec2 kMuzzle{320.0f, 900.0f};
    // How far past the edge of the screen a bullet may fly before it goes.
    static constexpr float kOffScreenMargin = 64.0f;

    static engine::Scene* createScene();
    static Shooting* create();

    bool init() override;
    void preloadSpriteCache() override;
    // One shot, then one step of every bullet; bullets off the screen are removed.
    void createBullet(float dt);

    std::vector<engine::RefPtr<Bullet>> bullets;
    float shotAngle = 0.0f;

protected:
    Shooting() = default;
};
