#include "core/LaunchData.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/EventDefaults.h"
#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/SaveList.h"
#include "core/SettingData.h"
#include "core/SettingsSchema.h"
#include "core/ShareTexts.h"
#include "core/ShopItems.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kLogTag = "LaunchData";
constexpr const char* kFirstLaunchDoneKey = "tutorialWakeUp";

// The content entries of the setting data that every launch takes from the shipped copy.
const std::initializer_list<std::string_view> kRefreshedSettingKeys = {
    "faceList", "characterProfile", "eventLoadTextureList", "orvel_ad", "orvel_twitter_ad"};

// The files the loader copies over from the resources at every launch.
const std::array<const char*, 2> kCopiedEveryLaunch = {ShopItems::kFileName, ShareTexts::kFileName};

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

void copyResourceToWorking(const char* fileName) { SaveFile::writeWorking(SaveFile::readResource(fileName), fileName); }

// A working file that differs from what the first launch would write holds the player's progress:
// it stays, whatever this launch made of the settings store (lost with no good version, or rewritten
// by an earlier launch that was closed before the name entry).
bool keepsProgress(const SaveFile& fresh) {
    const engine::DataMap existing = SaveFile::readWorking(fresh.fileName());
    if (existing.empty() || existing == fresh.data()) return false;
    engine::Log::warning(kLogTag, "the first launch runs again; %s holds progress and is kept as it is",
                         fresh.fileName().c_str());
    return true;
}

// The event log a first launch leaves: the shipped log with the starting scripts put in.
EventLog freshEventLog(const std::string& name, const EventDefaults& defaults) {
    EventLog log = EventLog::loadResource(name);
    if (const engine::DataValue* startingLog = defaults.startingLog(name)) {
        log.setScripts(*startingLog);
    }
    return log;
}

}  // namespace

bool LaunchData::firstLaunchComplete() {
    const engine::DataValue& done = store().values().get(kFirstLaunchDoneKey);
    if (done.isNull() || done.isBool()) {
        return done.asBool();
    }
    // Only an accepted name writes the key: whatever a damaged store made of it, that happened.
    engine::Log::warning(kLogTag, "\"%s\" holds %s; read as true, the first launch was completed", kFirstLaunchDoneKey,
                         engine::dataTypeName(done.type()));
    return true;
}

void LaunchData::refreshSettingData() {
    const SettingData shipped = SettingData::loadResource();
    SettingData working = SettingData::loadWorking();
    // A first launch writes only the refreshed entries here; the loader then copies the whole file.
    // Any other launch puts back what the working copy lost, from the shipped copy.
    if (firstLaunchComplete() || !working.data().empty()) {
        working.restoreMissingEntries(shipped);
    }
    working.copyEntries(shipped, kRefreshedSettingKeys);
    working.save();
}

void LaunchData::loadEveryLaunch() {
    GameManager& manager = *GameManager::getInstance();
    manager.settingMap = Common::getSetting();
    manager.saveListMap = Common::getSaveList();
    for (const char* fileName : kCopiedEveryLaunch) {
        copyResourceToWorking(fileName);
    }
    keepLimeLogs();
}

void LaunchData::keepLimeLogs() {
    // A session starts here: the logs as they are on disk now, whatever was kept before.
    SaveFile::forgetKept();
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        static_cast<void>(LimeLog::loadWorking(Common::getCharacterName(id)));
    }
}

bool LaunchData::firstLaunchFilesPresent() {
    std::vector<std::string> files = {SettingData::kFileName, SaveList::kFileName, LimeOrder::kFileName};
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        files.push_back(LimeLog::fileNameFor(name));
        files.push_back(EventLog::fileNameFor(name));
    }
    return std::all_of(files.begin(), files.end(),
                       [](const std::string& file) { return !SaveFile::readWorking(file).empty(); });
}

void LaunchData::initialiseFirstLaunch() {
    GameManager& manager = *GameManager::getInstance();
    engine::SettingsStore& settings = store();

    const SettingData setting = SettingData::loadResource();
    SaveList saveList = SaveList::loadResource();
    saveList.setEventTalk(setting.data().get(SettingData::kEventTalkKey));
    // The quests tab fills the quest list again on its first visit.
    SaveList withoutQuests = SaveList::fromMap(saveList.data());
    withoutQuests.setQuestList({});
    const bool keepSaveList = keepsProgress(withoutQuests);
    manager.settingMap = setting.data();
    manager.saveListMap = keepSaveList ? Common::getSaveList() : saveList.data();
    setting.save();
    if (!keepSaveList) {
        saveList.save();
    }
    if (const LimeOrder order = LimeOrder::loadResource(); !keepsProgress(order)) {
        order.save();
    }

    SettingsSchema::writeFirstLaunchGlobals(settings);
    const EventDefaults defaults = EventDefaults::loadResource();
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        const LimeLog limeLog = LimeLog::loadResource(name);
        const EventLog eventLog = EventLog::loadResource(name);
        const bool keepLimeLog = keepsProgress(limeLog);
        const bool keepEventLog = keepsProgress(freshEventLog(name, defaults));
        manager.limeLogMap = keepLimeLog ? Common::getLimeLog(name) : limeLog.data();
        manager.eventLogMap = keepEventLog ? Common::getEventLog(name) : eventLog.data();
        if (!keepLimeLog) {
            limeLog.save();
        }
        if (!keepEventLog) {
            eventLog.save();
            Common::resetEventSelectEvent(id);
        }
        SettingsSchema::writeFirstLaunchHeroine(settings, id);

        if (!keepSaveList) {
            withoutQuests.save();
        }
        manager.saveListMap = Common::getSaveList();
        settings.flush();
    }
}
