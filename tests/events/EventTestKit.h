#pragma once
// The story event over the shipped layouts with fixture scripts of its own: the settings the talk room
// writes before the switch (heroine, part key, episode, part, LIME log line), a working event log
// holding the test's scripts, a LIME log whose line `kResultPos` is the event's line, and small
// sheet and face entries in the setting data. open() shows the event until its entry has run; then
// the tests drive it with the virtual clock and taps on the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/StandInVideo.h"
#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/base/DataValue.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/testing/LogRecorder.h"
#include "events/EventScene.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace eventtest {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

inline constexpr int kDuzave = 0;
inline constexpr const char* kName = "Duzave";
inline constexpr const char* kPlayer = "サトル";
inline constexpr int kResultPos = 1;

// ---- script lines ------------------------------------------------------------------------------

inline DataMap line(const char* message) { return DataMap{{"talkTag", 0}, {"message", message}}; }
inline DataMap line(const char* message, std::initializer_list<std::pair<const std::string, DataValue>> more) {
    DataMap m = line(message);
    for (const auto& [key, value] : more) m.set(key, value);
    return m;
}
inline DataMap answer(const char* message, int heart) {
    return DataMap{{"message", message}, {"name", "%s"}, {"heart", heart}};
}
inline DataMap question(const char* message, DataList answers, DataList reactions = {}) {
    DataMap m{{"talkTag", 1}, {"message", message}, {"eventQuestionPos", -1}, {"questionList", std::move(answers)}};
    if (!reactions.empty()) m.set("answerList", std::move(reactions));
    return m;
}
inline DataList script(std::initializer_list<DataValue> lines) { return DataList(lines); }

// The event's line in the LIME log, as the talk room posted it.
inline DataMap eventLine(int episode, int part, int playMode = 0) {
    return DataMap{{"talkTag", talkEvent},
                   {"talkerTag", talkerHeroine},
                   {"message", std::to_string(episode)},
                   {"eventPart", part},
                   {"eventPlayMode", playMode}};
}

class EventTest : public scenetest::SceneTest {
protected:
    EventTest() {
        store().setString("user_name", kPlayer);
        store().setInt("heartGaugeNum", 8);
        GameManager::getInstance()->settingMap.set("eventLoadTextureList", DataMap{});
    }

    // The event of `episode` and `part` is about to open: what the talk room writes before the switch.
    void prepare(int episode, int part) {
        store().setInt("nowTalkCharaId", kDuzave);
        store().setString(key("partSelect"), "Part" + std::to_string(episode));
        store().setInt(key("eventTalkNum"), episode);
        store().setInt(key("eventPlayPartNumber"), part);
        store().setInt(key("talkNowEpisodeNum_"), episode);
        store().setInt(key("eventResultPos_"), kResultPos);
        store().flush();
        putLimeLog({DataMap{{"talkTag", talkText}, {"message", "やあ"}}, eventLine(episode, part)});
    }

    // Scripts of episodes 1 to 3: the part's list at its index.
    void putScript(int episode, int part, DataList lines) {
        DataList parts = scripts_.get("Part" + std::to_string(episode)).asList();
        while (parts.size() <= static_cast<std::size_t>(part)) parts.push_back(DataList{});
        parts[static_cast<std::size_t>(part)] = std::move(lines);
        scripts_.set("Part" + std::to_string(episode), std::move(parts));
        writeEventLog();
    }
    // The final episode's scripts by ending variant.
    void putEnding(const char* variant, DataList lines) {
        DataMap endings = scripts_.get("Part4").asMap();
        endings.set(variant, std::move(lines));
        scripts_.set("Part4", std::move(endings));
        writeEventLog();
    }
    void writeEventLog() { SaveFile::writeWorking(DataMap{{"saveEventLog", scripts_}}, EventLog::fileNameFor(kName)); }
    static void putLimeLog(DataList lines) {
        SaveFile::writeWorking(DataMap{{"saveLimeLog", std::move(lines)}}, LimeLog::fileNameFor(kName));
    }
    static DataMap limeLine(int index) {
        return working(LimeLog::fileNameFor(kName)).get("saveLimeLog").at(static_cast<std::size_t>(index)).asMap();
    }
    static DataMap eventLogOnDisk() { return working(EventLog::fileNameFor(kName)); }

    EventScene* open() {
        app().run(EventScene::createScene());
        app().settle();
        return event();
    }
    EventScene* event() { return dynamic_cast<EventScene*>(runningLayer()); }

    static std::string key(const char* prefix) { return std::string(prefix) + kName; }
    // The message label's text now.
    std::string shown() { return event() && event()->messageLabel ? event()->messageLabel->getString() : ""; }
    // Until the current line is typed whole (and the typewriter has marked it done).
    void typeOut() {
        for (int tick = 0; tick < kMaxTicks && event() && event()->typedBytes <= event()->lineText.size(); ++tick) {
            app().advance(engine::seconds(EventScene::kTypewriterSeconds));
        }
        app().advance(engine::seconds(EventScene::kTypewriterSeconds));
    }
    // A tap on the page.
    void page() { app().tap("textSendBtn"); }
    // Types the current line out, then taps on to the next.
    void next() {
        typeOut();
        page();
    }

    // Watches the desktop's stand-in video to its end and closes it, as the player would.
    void finishVideo() {
        app().advance(engine::seconds(StandInVideo::kCountdownSeconds));
        app().tap("standInVideo/btnClose");
        app().frames(2);
    }

    static constexpr int kMaxTicks = 2000;

private:
    DataMap scripts_;
};

}  // namespace eventtest
