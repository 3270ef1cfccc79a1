#pragma once
// The gallery of event stills (scene 10 of currentScene): Duzave's opening still and three stills per
// heroine, each a button that shows its icon once the story unlocked it ("eventStillUnlock_%s_%d")
// and its lock otherwise. A tap on an unlocked one opens the still over the list; a tap on the still
// closes it. The flags are read once, at set-up. The header's return button and the back key lead to
// my page. The engine owns the scene; the layer owns nothing beyond its tree.

#include <string>

#include "core/Common.h"

namespace engine {
class Button;
}

class Gallery : public Common {
public:
    // The opening still's number in its unlock key; the heroines' stills are 1 to 3.
    static constexpr int kOpeningStill = 4;
    static constexpr int kStillsPerHeroine = 3;

    static engine::Scene* createScene();
    static Gallery* create();

    bool init() override;
    // The base entry hook, then the way back is open.
    void onEntered() override;

    static std::string unlockKey(const std::string& name, int still);

protected:
    Gallery() = default;

private:
    engine::Widget* openingRow();
    engine::Widget* heroineRow(int characterId);
    // A still's button: unlocked icon as normal and pressed picture, the lock as disabled one.
    static engine::Button* stillButton(const std::string& unlocked, const char* locked, bool isUnlocked);
    void showOpeningStill();
    void showStill(const std::string& name, int still);
};
