#pragma once
// The items tab (scene 5 of currentScene). For now it shows the header and the footer only; the tab's own
// list comes with its own work. The engine owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

class TabItems : public Common {
public:
    static engine::Scene* createScene();
    static TabItems* create();

    bool init() override;

protected:
    TabItems() = default;
};
