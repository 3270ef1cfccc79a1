#include "tabs/TabQuests.h"

engine::Scene* TabQuests::createScene() { return sceneWith(create()); }

TabQuests* TabQuests::create() { return adopt(new TabQuests()); }

bool TabQuests::init() {
    buildTabBars(kSceneQuests);
    return true;
}
