#pragma once
// The my-page tab (scene 7 of currentScene). For now it shows the header and the footer only; the tab's own
// list comes with its own work. The engine owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

class TabMypage : public Common {
public:
    static engine::Scene* createScene();
    static TabMypage* create();

    bool init() override;

protected:
    TabMypage() = default;
};
