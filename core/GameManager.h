#pragma once
// The process-wide game state between two frames: the in-memory working copies of the setting data,
// the save list, the LIME log and event log loaded last, and a few scene-wide values. Made on the first
// getInstance() and never destroyed; the files behind the maps belong to Common's data layer, which is
// the only code that loads and writes them.

#include "engine/base/DataValue.h"

class GameManager {
public:
    static constexpr int kNoCharacter = -1;

    static GameManager* getInstance();
    void init();

    engine::DataMap settingMap;
    engine::DataMap saveListMap;
    // Shared scratch: the LIME log written or loaded last, possibly another heroine's.
    engine::DataMap limeLogMap;
    engine::DataMap eventLogMap;
    bool rectangleAdLoaded = false;
    int currentScene = 0;
    int fontMode = 0;
    int talkCharacterId = kNoCharacter;
    bool loginGiftPending = false;

private:
    GameManager() = default;
};
