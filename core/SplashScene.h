#pragma once
// The second splash: a picture and a step 2.5 seconds after its entry that leads nowhere. No scene
// opens it; the launch runs AndroidSplashScene. The engine owns the scene; the layer owns nothing.

#include "core/Common.h"

class SplashScene : public Common {
public:
    static constexpr double kStepSeconds = 2.5;
    static constexpr const char* kStepTimer = "splashStep";

    static engine::Scene* createScene();
    static SplashScene* create();

    bool init() override;
    // The scene base's entry step, then the scene's own.
    void onEntered() override;

protected:
    SplashScene() = default;
};
