#pragma once
// The first scene the launch runs: a picture for 2 seconds, then the start-up road. A player who has
// not completed the first launch ("tutorialWakeUp" false) goes to the prologue, everyone else to the
// loader. The engine owns the scene; the layer owns nothing.

#include "core/Common.h"

class AndroidSplashScene : public Common {
public:
    static constexpr float kSplashSeconds = 2.0f;
    static constexpr const char* kReplaceTimer = "replaceLoadScene";
    // Windows at least this tall show the tall picture.
    static constexpr float kTallWindowHeight = 1136.0f;
    static constexpr const char* kTallPicture = "splash_1136_h.png";
    static constexpr const char* kShortPicture = "splash_h960_h.png";

    static engine::Scene* createScene();
    static AndroidSplashScene* create();

    bool init() override;
    // Only the engine's entry step: no LIME ticks, ads or gifts start on the splash.
    void onEntered() override;
    void replaceLoadScene(float dt);

protected:
    AndroidSplashScene() = default;
};
