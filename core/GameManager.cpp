#include "core/GameManager.h"

GameManager* GameManager::getInstance() {
    static GameManager* instance = [] {
        auto* made = new GameManager();
        made->init();
        return made;
    }();
    return instance;
}

// Back to the state of a fresh process (a tool that runs the game several times in one process).
void GameManager::init() { *this = GameManager(); }
