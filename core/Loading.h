#pragma once
// The loading screen between a heroine's talk room and her story event, in both directions: the
// caller writes the scene it leads to into currentScene (8 the talk room, 9 the story event) and
// replaces the running scene with Loading::createScene() through a fade. The gauge counts to 100 at
// one step per tick; at 80 the next scene is built ahead, at 100 the screen fades over to it.
//
// The scene built ahead waits in a process-wide slot that holds a reference on it. The slot belongs to
// the Loading that filled it and is emptied whichever way that Loading goes away (the fade to the
// built scene, a banner tap to another scene, the scene being freed unshown), so a later Loading never
// opens a stale scene. The engine owns the scene; the layer borrows its gauge from its own tree.

#include "core/Common.h"

class Loading : public Common {
public:
    static constexpr const char* kTickTimer = "animationLoading";
    static constexpr double kTickSeconds = 0.01;
    // The next scene is built on the tick that takes the count to this, and entered at kFullCount.
    static constexpr int kBuildAheadCount = 80;
    static constexpr int kFullCount = 100;
    static constexpr double kFadeSeconds = 1.5;

    static engine::Scene* createScene();
    static Loading* create();

    bool init() override;
    void onExitStart() override;

    // The tiled background, the logo, the icon and the gauge, from the heroine's loading sheet.
    void createLoadingScene();
    // One tick of the gauge; dt is not used.
    void animationLoading(float dt);
    // Builds the scene for currentScene (after purging the engine's caches); null for another number.
    engine::Scene* sceneMoving();

    // The scene waiting in the slot, or null (for tests and the checks above).
    [[nodiscard]] static engine::Scene* getLoadingNextScene();

    engine::ProgressTimer* loadingGauge = nullptr;
    int loadingCount = 0;

    ~Loading() override;

protected:
    Loading() = default;

private:
    // Empties the slot when this Loading filled it.
    void releaseNextScene();
};
