#pragma once
// The friends and talks tabs' tests over the shipped layouts and sheets, with story data of their own:
// display names, talk scripts, LIME logs and the talk order are written by each test, never read from
// the shipped setting data. The base scene kit owns the app; this layer only fills the state.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/SaveFile.h"
#include "core/SettingsSchema.h"
#include "engine/base/DataValue.h"
#include "tests/core/SceneTestKit.h"

namespace hometabtest {

using engine::DataList;
using engine::DataMap;

constexpr int kDuzave = 0;
constexpr int kMisaki = 1;
constexpr int kItsuki = 2;
constexpr int kMayu = 3;
constexpr const char* kPlayerName = "たろう";
constexpr const char* kClosingQuestion = "%sくんは猫派？";

inline std::string keyOf(const char* prefix, int id) { return prefix + Common::getCharacterName(id); }

class HomeTabTest : public scenetest::SceneTest {
protected:
    explicit HomeTabTest(engine::Size window = engine::Director::kDefaultDesignSize) : SceneTest(window) {
        manager().fontMode = 1;  // as the launch sets it
        manager().settingMap.set(
            "name", DataMap{{"Duzave", "ドゥザヴェ"}, {"Misaki", "みさき"}, {"Itsuki", "いつき"}, {"Mayu", "まゆ"}});
        store().setString("user_name", kPlayerName);
        store().flush();
    }

    // The store as a first launch leaves it: a full gauge of 8, Duzave unlocked with 2 hearts given,
    // the heart tutorial not done.
    static void firstLaunch() {
        SettingsSchema::writeFirstLaunchGlobals(store());
        for (int id = 0; id < Common::kHeroineCount; ++id) SettingsSchema::writeFirstLaunchHeroine(store(), id);
        store().setString("user_name", kPlayerName);
        store().flush();
    }
    // The setting data as the working copy too, as the loader leaves it (a reset reloads it from there).
    static void saveSettingData() { ASSERT_TRUE(SaveFile::writeWorking(manager().settingMap, "setting.plist")); }
    // Exactly these heroines are unlocked.
    static void unlockOnly(std::initializer_list<int> ids) {
        for (int id = 0; id < Common::kHeroineCount; ++id) store().setBool(keyOf("characterUnlock_", id), false);
        for (int id : ids) store().setBool(keyOf("characterUnlock_", id), true);
        store().flush();
    }
    // Her LIME log holds this many plain lines of hers.
    static void writeLog(int id, int lines) {
        DataList log;
        for (int i = 0; i < lines; ++i)
            log.push_back(DataMap{{"message", "line " + std::to_string(i)}, {"talkTag", 0}, {"talkerTag", 0}});
        ASSERT_TRUE(
            SaveFile::writeWorking({{LimeLog::kLinesKey, log}}, LimeLog::fileNameFor(Common::getCharacterName(id))));
    }
    static void writeOrder(const std::vector<int>& ids) {
        DataList order;
        for (int id : ids) order.push_back(id);
        ASSERT_TRUE(SaveFile::writeWorking({{LimeOrder::kOrderKey, order}}, LimeOrder::kFileName));
    }
    // A talk script for her in the setting data: plain lines, then kClosingQuestion, where her run of
    // lines stops to wait for the player.
    static void writeScript(int id, const std::vector<std::string>& lines) {
        DataList script;
        for (const std::string& line : lines)
            script.push_back(DataMap{{"message", line}, {"talkTag", 0}, {"talkerTag", 0}});
        script.push_back(DataMap{{"message", kClosingQuestion}, {"talkTag", 1}, {"talkerTag", 0}});
        DataMap all = manager().settingMap.get("limeTalkList").asMap();
        all.set(Common::getCharacterName(id), script);
        manager().settingMap.set("limeTalkList", all);
    }
    static std::vector<std::string> loggedMessages(int id) {
        std::vector<std::string> messages;
        const DataMap log = Common::getLimeLog(Common::getCharacterName(id));
        for (const engine::DataValue& line : log.get(LimeLog::kLinesKey).asList())
            messages.push_back(line.get("message").asString());
        return messages;
    }
    void advance(double seconds) { app().advance(engine::seconds(seconds)); }
};

}  // namespace hometabtest
