// Common's LIME engine entry points: thin calls into LimeEngine, which owns the pass logic.

#include "core/Common.h"
#include "core/LimeEngine.h"
#include "core/Sounds.h"

namespace {

// Hands a pass's requests to the scene it runs on.
class SceneListener final : public LimeEngine::Listener {
public:
    explicit SceneListener(Common& scene) : scene_(scene) {}

    void showNewMessageBanner(int characterId) override { scene_.showLimeBanner(characterId); }
    void playSound(int soundId) override { Sounds::playSE(soundId); }
    void refreshUnreadBadge() override { scene_.refreshLimeBadge(); }

private:
    Common& scene_;
};

LimeEngine engineForScene(const Common& scene) { return LimeEngine(scene.playerName); }

}  // namespace

void Common::updateLime(float) {
    SceneListener listener(*this);
    engineForScene(*this).runPass(listener);
}

bool Common::addNormalTalk(int characterId) { return engineForScene(*this).addNormalTalk(characterId); }

void Common::addAnswerTalk(int characterId) { engineForScene(*this).addAnswerTalk(characterId); }

void Common::unlockCharacter(int characterId) { LimeEngine::unlockCharacter(characterId); }

void Common::showLimeBanner(int characterId) { createPushPop(characterId); }

void Common::refreshLimeBadge() { setUnreadNum(); }
