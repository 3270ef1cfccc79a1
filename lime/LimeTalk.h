#pragma once
// The LIME talk room of one heroine (scene 8 of currentScene): the heroine is GameManager's
// talkCharacterId. For now it shows its header with the heroine's title and the return button; the
// balloons and the message bar come with their own work. Once the scene is fully shown the swipe back
// and the back key lead to the talks tab. The engine owns the scene; the layer owns nothing beyond
// its tree.

#include "core/Common.h"

class LimeTalk : public Common {
public:
    static engine::Scene* createScene();
    static LimeTalk* create();

    bool init() override;
    // The base entry hook, then the way back is open.
    void onEntered() override;

protected:
    LimeTalk() = default;
};
