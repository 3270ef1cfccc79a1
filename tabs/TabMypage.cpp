#include "tabs/TabMypage.h"

engine::Scene* TabMypage::createScene() { return sceneWith(create()); }

TabMypage* TabMypage::create() { return adopt(new TabMypage()); }

bool TabMypage::init() {
    buildTabBars(kSceneMypage);
    return true;
}
