/*
 * Builds the target scene through SceneFactory and has the director slide it in, clearing the open
 * heroine first on the way to the talks tab.
 */
#include "core/SceneNavigation.h"

#include "core/GameManager.h"
#include "core/SceneFactory.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace {

constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";

void slideIn(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::instance().replaceScene(
        engine::Transition::slideInFromLeft(engine::seconds(SceneNavigation::kSlideSeconds), scene));
}

}  // namespace

void SceneNavigation::backToTalks(bool forgetStored) {
    // Done before the talks scene is built, so its builder already finds no open heroine; it stays
    // cleared even if no scene comes back.
    GameManager::getInstance()->talkCharacterId = GameManager::kNoCharacter;
    if (forgetStored) {
        auto& store = engine::SettingsStore::instance();
        store.setInt(kNowTalkCharaKey, GameManager::kNoCharacter);
        store.flush();
    }
    slideIn(SceneFactory::create(SceneId::Talks));
}

void SceneNavigation::backToMypage() { slideIn(SceneFactory::create(SceneId::Mypage)); }
