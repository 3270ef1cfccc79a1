#include "tabs/TabItems.h"

engine::Scene* TabItems::createScene() { return sceneWith(create()); }

TabItems* TabItems::create() { return adopt(new TabItems()); }

bool TabItems::init() {
    buildTabBars(kSceneItems);
    return true;
}
