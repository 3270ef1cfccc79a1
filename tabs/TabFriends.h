#pragma once
// The friends tab, the home tab (scene 3 of currentScene). For now it shows the header and the footer only; the tab's
// own list comes with its own work. The engine owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

class TabFriends : public Common {
public:
    static engine::Scene* createScene();
    static TabFriends* create();

    bool init() override;

protected:
    TabFriends() = default;
};
