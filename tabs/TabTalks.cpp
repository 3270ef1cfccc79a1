#include "tabs/TabTalks.h"

#include "core/GameManager.h"

engine::Scene* TabTalks::createScene() { return sceneWith(create()); }

TabTalks* TabTalks::create() { return adopt(new TabTalks()); }

bool TabTalks::init() {
    // No heroine is in view on this tab.
    currentCharaId = GameManager::kNoCharacter;
    buildTabBars(kSceneTalks);
    return true;
}
