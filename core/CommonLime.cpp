// Common's LIME engine entry points: thin calls into LimeEngine, which owns the pass logic.

#include "core/Common.h"
#include "core/LimeEngine.h"
#include "core/Sounds.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kPlayerNameKey = "user_name";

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

LimeEngine engineForScene() { return LimeEngine(engine::SettingsStore::instance().getString(kPlayerNameKey)); }

}  // namespace

void Common::updateLime(float) {
    SceneListener listener(*this);
    engineForScene().runPass(listener);
}

bool Common::addNormalTalk(int characterId) { return engineForScene().addNormalTalk(characterId); }

void Common::addAnswerTalk(int characterId) { engineForScene().addAnswerTalk(characterId); }

void Common::unlockCharacter(int characterId) { LimeEngine::unlockCharacter(characterId); }

void Common::showLimeBanner(int) {}

void Common::refreshLimeBadge() {}
