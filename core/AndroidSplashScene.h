#pragma once
// The first scene the launch runs. For now it holds the least the launch needs: 2 seconds after its
// entry it takes the start-up road, and until the loader scene exists it stands in for the loader's
// data steps (loading the save data, and on a first launch writing every save file and key).
// The engine owns the scene; the layer owns nothing.

#include "core/Common.h"

namespace engine {
class Scene;
}

class AndroidSplashScene : public Common {
public:
    static constexpr float kSplashSeconds = 2.0f;

    static engine::Scene* createScene();
    static AndroidSplashScene* create();

    bool init() override;
    // Only the engine's entry step: no LIME ticks, ads or gifts start on the splash.
    void onEntered() override;
    void replaceLoadScene(float dt);

protected:
    AndroidSplashScene() = default;
};
