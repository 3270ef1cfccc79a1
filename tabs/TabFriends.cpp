#include "tabs/TabFriends.h"

#include "core/GameManager.h"

engine::Scene* TabFriends::createScene() { return sceneWith(create()); }

TabFriends* TabFriends::create() { return adopt(new TabFriends()); }

bool TabFriends::init() {
    // No heroine is in view on this tab.
    currentCharaId = GameManager::kNoCharacter;
    buildTabBars(kSceneFriends);
    return true;
}
