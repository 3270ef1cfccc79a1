#pragma once
// The talks tab (scene 4 of currentScene). For now it shows the header and the footer only; the tab's own
// list comes with its own work. The engine owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

class TabTalks : public Common {
public:
    static engine::Scene* createScene();
    static TabTalks* create();

    bool init() override;

protected:
    TabTalks() = default;
};
