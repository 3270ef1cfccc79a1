#include "tabs/Gallery.h"

#include "core/GameManager.h"

engine::Scene* Gallery::createScene() { return sceneWith(create()); }

Gallery* Gallery::create() { return adopt(new Gallery()); }

bool Gallery::init() {
    GameManager::getInstance()->currentScene = kSceneGallery;
    createHeader();
    return true;
}

void Gallery::onEntered() {
    Common::onEntered();
    navigationLocked = false;
}
