#pragma once
// The start-up loader (scene 0): shows the loading picture with an empty bar for half a second while
// it fills GameManager with the setting data and the save list and refreshes the shop rows and share
// texts; then a returning player goes to the friends tab, and a first launch writes every save file
// and key (LaunchData) and goes to the name entry. The engine owns the scene; the layer borrows its
// bar from its own tree.

#include "core/Common.h"

class WakeApp : public Common {
public:
    static constexpr const char* kLoadingTimer = "loading";
    static constexpr double kLoadingDelaySeconds = 0.5;

    static engine::Scene* createScene();
    static WakeApp* create();

    bool init() override;
    // The background, the bar's frame and the bar at 0 percent.
    void createLoadingScene();
    // The loader's one step; dt is not used.
    void loading(float dt);
    // Adds to the gauge and shows it as the bar's percentage. Nothing calls it: the bar stays empty.
    void addLoadingGauge(int amount);

    engine::ProgressTimer* loadingBar = nullptr;
    int gaugeValue = 0;

protected:
    WakeApp() = default;
};
