#pragma once
// The gallery of unlocked stills (scene 10 of currentScene). For now it shows its header with the
// return button to my page; the back key leads there too once the scene is fully shown. The engine
// owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

class Gallery : public Common {
public:
    static engine::Scene* createScene();
    static Gallery* create();

    bool init() override;
    // The base entry hook, then the way back is open.
    void onEntered() override;

protected:
    Gallery() = default;
};
