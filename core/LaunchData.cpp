#include "core/LaunchData.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "core/Common.h"
#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/SaveList.h"
#include "core/SettingData.h"
#include "core/SettingsSchema.h"
#include "core/ShareTexts.h"
#include "core/ShopItems.h"
#include "engine/io/SettingsStore.h"

namespace {

// The content entries of the setting data that every launch takes from the shipped copy.
const std::initializer_list<std::string_view> kRefreshedSettingKeys = {
    "faceList", "characterProfile", "eventLoadTextureList", "orvel_ad", "orvel_twitter_ad"};

// The files the loader copies over from the resources at every launch.
const std::array<const char*, 2> kCopiedEveryLaunch = {ShopItems::kFileName, ShareTexts::kFileName};

void copyResourceToWorking(const char* fileName) { SaveFile::writeWorking(SaveFile::readResource(fileName), fileName); }

}  // namespace

void LaunchData::refreshSettingData() {
    SettingData working = SettingData::loadWorking();
    working.copyEntries(SettingData::loadResource(), kRefreshedSettingKeys);
    working.save();
}

void LaunchData::loadEveryLaunch() {
    GameManager& manager = *GameManager::getInstance();
    manager.settingMap = Common::getSetting();
    manager.saveListMap = Common::getSaveList();
    for (const char* fileName : kCopiedEveryLaunch) {
        copyResourceToWorking(fileName);
    }
}

void LaunchData::initialiseFirstLaunch() {
    GameManager& manager = *GameManager::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::instance();

    const SettingData setting = SettingData::loadResource();
    SaveList saveList = SaveList::loadResource();
    saveList.setEventTalk(setting.data().get(SettingData::kEventTalkKey));
    manager.settingMap = setting.data();
    manager.saveListMap = saveList.data();
    setting.save();
    saveList.save();
    LimeOrder::loadResource().save();

    SettingsSchema::writeFirstLaunchGlobals(store);
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        const LimeLog limeLog = LimeLog::loadResource(name);
        const EventLog eventLog = EventLog::loadResource(name);
        manager.limeLogMap = limeLog.data();
        manager.eventLogMap = eventLog.data();
        limeLog.save();
        eventLog.save();
        Common::resetEventSelectEvent(id);
        SettingsSchema::writeFirstLaunchHeroine(store, id);

        // The quests tab fills the quest list again on its first visit.
        SaveList withoutQuests = SaveList::fromMap(manager.saveListMap);
        withoutQuests.setQuestList({});
        withoutQuests.save();
        manager.saveListMap = Common::getSaveList();
        store.flush();
    }
}
