#pragma once
// The on-screen part of the desktop's stand-in video: a dark full-screen cover on the running scene
// that swallows touches, counts the seconds down ("labelCountdown") and then offers a close button
// ("btnClose"). It drives StandInVideo once a second. The scene it is added to owns it. A scene that
// goes away while the video shows takes the overlay with it; the video then counts as watched and
// closed, so its reports (and the kit's next video) are not lost.

#include "engine/ui/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StandInVideoOverlay : public engine::Panel {
public:
    static constexpr const char* kName = "standInVideo";
    static constexpr int kDepth = 100000;
    // Raised over everything a scene raises (its popups, the banner, the touch sparkle): the video
    // covers the whole game while it plays.
    static constexpr int kGlobalZ = 100;

    // Adds an overlay to the running scene; logs and does nothing without one.
    static void present();
    static StandInVideoOverlay* create();

    void onExit() override;

protected:
    StandInVideoOverlay() = default;
    bool init() override;

private:
    void tick();
    void refresh();

    engine::Text* countdown_ = nullptr;
    engine::Button* close_ = nullptr;
};
