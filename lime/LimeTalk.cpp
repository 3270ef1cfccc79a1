#include "lime/LimeTalk.h"

#include "core/GameManager.h"

engine::Scene* LimeTalk::createScene() { return sceneWith(create()); }

LimeTalk* LimeTalk::create() { return adopt(new LimeTalk()); }

bool LimeTalk::init() {
    auto* manager = GameManager::getInstance();
    manager->currentScene = kSceneLimeTalk;
    currentCharaId = manager->talkCharacterId;
    currentCharaName = getCharacterName(currentCharaId);
    createHeader();
    return true;
}

void LimeTalk::onEntered() {
    Common::onEntered();
    navigationLocked = false;
}
