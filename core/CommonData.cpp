// Common's data layer: the save-file accessors, the LIME log writers, the clear records, the event log
// and save points, the talk order, the counters over the heroines and the replay reset.

#include <array>
#include <string>

#include "bridges/UrlEncoding.h"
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

// Turns character ids into names and uses those names to build the settings keys and file names
// under which each heroine's progress is kept. Small counters and save points go straight to the
// settings store, while logs, clear records and talk lists are loaded as objects, changed and
// saved. GameManager holds working maps of some of these files, so a writer here that changes such
// data updates the map as well as the file. The reset at the end runs over both kinds of storage
// for one character.
constexpr const char* kLogTag = "Common";

// The index is the character id, so the order is part of the save format: the names end up in
// settings keys. Id 4 has an empty name, which getCharacterId skips.
const std::array<const char*, 9> kCharacterNames = {"Duzave",       "Misaki",    "Itsuki", "Mayu", "",
                                                    "Duzavefather", "DuzaveMad", "Lilian", "Boss"};
constexpr int kFallbackCharacterId = 1;

constexpr int kFinalEpisode = 4;
constexpr int kEndingGaugeThreshold = 80;
// Read when no episode is stored; it differs from kFinalEpisode, so such a heroine takes the
// ordinary talk list.
constexpr int kNoEpisode = -1;
constexpr int kNoSavePoint = -1;

constexpr int kTalkTagText = 0;
constexpr int kTalkTagStamp = 7;
// The talker tags a plain line carries; any other value leaves "talkerTag" out.
constexpr std::array<int, 3> kLoggedTalkerTags = {0, 1, 3};

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

GameManager& manager() { return *GameManager::getInstance(); }

// Loads her log into limeLogMap, lets `change` edit it and writes it back when `change` says so.
template <class Change>
void changeLimeLog(int characterId, Change change) {
    // An id outside the table gives an empty name here, so callers must pass a valid one.
    const std::string name = Common::getCharacterName(characterId);
    LimeLog log = LimeLog::loadWorking(name);
    if (change(log)) {
        log.save();
    }
    // Runs even when nothing was saved, so limeLogMap then holds this character's log. It has to
    // come last, because takeData moves the contents out of the log.
    manager().limeLogMap = std::move(log).takeData();
}

// Character 1, episode 2, part 3 gives "eventSavePoint_Misaki_2_3". Changing the format would
// orphan the points already stored.
std::string eventSavePointKey(int characterId, int episode, int part) {
    return "eventSavePoint_" + Common::getCharacterName(characterId) + "_" + std::to_string(episode) + "_" +
           std::to_string(part);
}

// The judgement picks Good or Bad and the gauge picks the number: a true judgement gives "Good2"
// at 80 and "Good1" at 79.
const char* endingKey(bool judge, int gauge) {
    const bool high = gauge >= kEndingGaugeThreshold;
    return judge ? (high ? "Good2" : "Good1") : (high ? "Bad2" : "Bad1");
}

}  // namespace

std::string Common::getCharacterName(int characterId) {
    if (characterId < 0 || characterId >= static_cast<int>(kCharacterNames.size())) {
        return "";
    }
    return kCharacterNames[characterId];
}

// The match is exact and case-sensitive. An unknown or empty name gives 1, the same answer as
// "Misaki", so the result cannot tell a caller that the name was wrong.
int Common::getCharacterId(std::string_view name) {
    for (std::size_t id = 0; id < kCharacterNames.size(); ++id) {
        if (!name.empty() && name == kCharacterNames[id]) {
            return static_cast<int>(id);
        }
    }
    return kFallbackCharacterId;
}

engine::DataMap Common::getSetting() { return SaveFile::readWorking(SettingData::kFileName); }

engine::DataMap Common::getSaveList() { return SaveFile::readWorking(SaveList::kFileName); }

engine::DataMap Common::getShopItems() { return SaveFile::readWorking(ShopItems::kFileName); }

engine::DataMap Common::getSnsShareTextList() { return SaveFile::readWorking(ShareTexts::kFileName); }

std::string Common::getStoreAddress(const std::string& packageName) {
    // Encoded so that a character with a meaning in a query string cannot break the address.
    return std::string(kStorePage) + "?id=" + UrlEncoding::encode(packageName);
}

engine::DataMap Common::getLimeLog(const std::string& name) { return SaveFile::readKept(LimeLog::fileNameFor(name)); }

engine::DataMap Common::getEventLog(const std::string& name) {
    return SaveFile::readWorking(EventLog::fileNameFor(name));
}

int Common::getLimePhase(int characterId) {
    return store().getInt("limeLimePhase_" + getCharacterName(characterId), 0);
}

int Common::getItemNum(const std::string& key) { return store().getInt(key, 0); }

int Common::getUnlockCharacterNum() {
    int unlocked = 0;
    // Counts ids from 0 up to kHeroineCount, so the heroines must stay at the front of the name
    // table.
    for (int id = 0; id < kHeroineCount; ++id) {
        unlocked += store().getBool("characterUnlock_" + getCharacterName(id), false) ? 1 : 0;
    }
    return unlocked;
}

int Common::getUnreadNum() {
    int unread = 0;
    for (int id = 0; id < kHeroineCount; ++id) {
        unread += store().getInt("talkUnreadNum" + getCharacterName(id), 0);
    }
    return unread;
}

engine::DataList Common::getEveneTalkList() const { return getEveneTalkList(currentCharaName); }

engine::DataList Common::getEveneTalkList(const std::string& name) {
    const std::string part = store().getString("partSelect" + name, "");
    const int episode = store().getInt("talkNowEpisodeNum_" + name, kNoEpisode);
    const SettingData setting = SettingData::fromMap(manager().settingMap);
    // Episodes other than the final one, and a missing episode, need only the part; the final one
    // also depends on how the story was judged.
    if (episode != kFinalEpisode) {
        return setting.eventTalk(name, part);
    }
    // The fraction is cut off, not rounded: a gauge of 79.9 becomes 79 and still selects the lower
    // ending.
    const int gauge = static_cast<int>(store().getFloat("characterIntimacyGauge" + name, 0.0));
    const bool judge = store().getBool("finalJudge" + name, false);
    return setting.eventTalk(name, part, endingKey(judge, gauge));
}

// Reads the map in memory, not the file. No record and a record of 0 both come back as 0.
int Common::getHeartNumToClear(int characterId, bool good) {
    return SaveList::fromMap(manager().saveListMap).clearRecord(getCharacterName(characterId), good).value_or(0);
}

void Common::setHeartNumToClear(int characterId, bool good) {
    const std::string name = getCharacterName(characterId);
    const int gauge = static_cast<int>(store().getFloat("characterIntimacyGauge" + name, 0.0));
    // Starts from the map in memory, so the other records it holds are kept and written along with
    // this one.
    SaveList saveList = SaveList::fromMap(manager().saveListMap);
    saveList.setClearRecord(name, good, gauge);
    manager().saveListMap = saveList.data();
    saveList.save();
}

void Common::addTalkReult(int characterId, const std::string& message, int talkerTag, int talkTag) {
    // Message and talkTag are written for each line; only talkerTag depends on its value, so a
    // talkerTag of 2 gives an entry without that field.
    engine::DataMap line{{"message", message}, {"talkTag", talkTag}};
    for (int logged : kLoggedTalkerTags) {
        if (talkerTag == logged) {
            line.set("talkerTag", talkerTag);
        }
    }
    addTalkResult(line, characterId);
}

void Common::addTalkResult(const engine::DataMap& entry, int characterId) {
    changeLimeLog(characterId, [&entry](LimeLog& log) {
        log.append(entry);
        return true;
    });
    store().flush();
}

void Common::removeLastTalkResult(int characterId) {
    // The log is written back only if removeLast reports a change.
    changeLimeLog(characterId, [](LimeLog& log) { return log.removeLast(); });
}

// A reply with ".png" anywhere in it counts as a stamp (7), and other replies, the empty one
// included, count as text (0).
int Common::getReplyTalkTag(const std::string& formattedReply) {
    return formattedReply.find(".png") != std::string::npos ? kTalkTagStamp : kTalkTagText;
}

void Common::resetEventSelectEvent(int characterId) {
    const std::string name = getCharacterName(characterId);
    const EventDefaults defaults = EventDefaults::loadResource();
    const engine::DataValue* startingLog = defaults.startingLog(name);
    if (startingLog == nullptr) {
        engine::Log::warning(kLogTag, "no starting event log for %s; her event log stays as it is", name.c_str());
        return;
    }
    EventLog log = EventLog::loadWorking(name);
    log.setScripts(*startingLog);
    log.save();
}

int Common::getEventSaveData(int characterId, int episode, int part) {
    // A part without a stored point reads -1, the same value resetEventSaveData writes, so callers
    // need one check for both.
    return store().getInt(eventSavePointKey(characterId, episode, part), kNoSavePoint);
}

void Common::resetEventSaveData(int characterId, int episode, int part) {
    store().setInt(eventSavePointKey(characterId, episode, part), kNoSavePoint);
    store().flush();
}

void Common::setLimeOrder(int characterId) {
    LimeOrder order = LimeOrder::loadWorking();
    // Most posts come from the heroine already in front: nothing to write then.
    if (order.moveToFront(characterId)) {
        order.save();
    }
}

void Common::resetLimeData(int characterId) {
    const std::string name = getCharacterName(characterId);
    // Must come before the event log is loaded below; otherwise the later save would put an older
    // copy over the scripts written here.
    resetEventSelectEvent(characterId);
    SettingsSchema::writeReplayReset(store(), characterId);

    LimeLog limeLog = LimeLog::loadWorking(name);
    EventLog eventLog = EventLog::loadWorking(name);
    limeLog.clear();
    eventLog.clear();

    const SettingData resource = SettingData::loadResource();
    SettingData setting = SettingData::loadWorking();
    // Only this character's talk list is taken from the resource; the working settings supply the
    // rest. The map is refreshed too, because getEveneTalkList reads settingMap.
    setting.replaceTalkList(name, resource);
    manager().settingMap = setting.data();
    setting.save();

    limeLog.save();
    eventLog.save();

    // Replaces the map in memory with the file's contents, so changes to the save list that were
    // not saved are dropped here.
    manager().saveListMap = getSaveList();
    store().flush();
}
