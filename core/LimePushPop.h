#pragma once
// The new-message banner: "res/pushPop.csb" sliding down from the top edge, staying four counted
// seconds (not counted while a finger holds it) and sliding up again, then removing itself.
// Common::createPushPop puts it on the scene, sets the heroine's face and handles the tap; the banner
// itself only times its stay. The banner owns its layout tree; the pointers borrow nodes of it.

#include "engine/ui/Panel.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class LimePushPop : public engine::Panel {
public:
    static constexpr const char* kLayout = "res/pushPop.csb";
    static constexpr const char* kTickTimer = "updatePushPopAnimation";
    // The banner slides out after this many counted ticks.
    static constexpr int kStayTicks = 3;
    static constexpr double kSlideSeconds = 0.25;

    static LimePushPop* create();

    bool init() override;
    // One second of the stay; dt is not used.
    void updatePushPopAnimation(float dt);
    void setIsTouch(bool touched);
    void setCharacterId(int id);

    engine::Button* bannerButton = nullptr;
    engine::Sprite* bannerIcon = nullptr;
    engine::Node* bannerRoot = nullptr;
    int bannerTicks = 0;
    bool isTouch = false;
    int charaId = 0;

protected:
    LimePushPop() = default;
};
