#include "core/GameManager.h"

GameManager* GameManager::getInstance() {
    static GameManager* instance = [] {
        auto* made = new GameManager();
        made->init();
        return made;
    }();
    return instance;
}

void GameManager::init() {}
