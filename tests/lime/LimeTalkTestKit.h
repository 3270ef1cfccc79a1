#pragma once
// The talk-room tests' fixture: the shipped layouts and sheets, Duzave's talk script and LIME log as
// inline fixtures (not the shipped story), and the room opened on the virtual clock. Script entries
// and log lines are made by the small builders below; the room's first tick comes 0.1 s after it opens
// and one follows every second, so tick(n) lands half a second after the n-th tick from now.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bridges/AdManager.h"
#include "bridges/Lumbra.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/base/DataValue.h"
#include "engine/render/Label.h"
#include "engine/ui/ListView.h"
#include "lime/LimeTalk.h"
#include "tests/core/SceneTestKit.h"

namespace limetest {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr int kDuzave = 0;
constexpr const char* kPlayer = "サトル";
constexpr double kFirstTickSeconds = 0.1;
constexpr double kTickSeconds = 1.0;

inline DataMap line(int tag, const std::string& message, int talker = talkerHeroine) {
    return DataMap{
        {talkEntryKey::kMessage, message}, {talkEntryKey::kTalkTag, tag}, {talkEntryKey::kTalkerTag, talker}};
}
inline DataMap titleBar(const std::string& number) { return line(talkText, number, talkerTitleBar); }
inline DataMap eventLine(const std::string& episode, int part, int mode = 0) {
    DataMap e = line(talkEvent, episode);
    e.set(talkEntryKey::kEventPlayMode, mode);
    e.set(talkEntryKey::kEventPart, part);
    return e;
}
// A question whose choices are worth `hearts`, with one reply per choice ("reply 0", ...).
inline DataMap question(const std::string& message, const std::vector<int>& hearts) {
    DataMap e = line(talkQuestion, message);
    DataList choices;
    DataList replies;
    for (std::size_t k = 0; k < hearts.size(); ++k) {
        choices.push_back(DataMap{{"message", "choice " + std::to_string(k)}, {"heart", hearts[k]}});
        replies.push_back("reply " + std::to_string(k));
    }
    e.set(talkEntryKey::kQuestionList, choices);
    e.set(talkEntryKey::kAnswerList, replies);
    return e;
}

// The cross-promotion setting names network 1 for videos, whose kit has none prepared.
inline void noVideoCanPlay() {
    nlohmann::json answer = {{"status", 200}};
    answer["5"] = nlohmann::json::array({{{"ad_network_id", std::to_string(Ads::AdManager::kNetworkAdfurikun)}}});
    Lumbra::setJsonData(answer);
}

class LimeTalkTest : public scenetest::SceneTest {
protected:
    LimeTalkTest() {
        store().setString("user_name", kPlayer);
        store().setInt("nowTalkCharaId", kDuzave);
        store().setBool("characterUnlock_Duzave", true);
        // The tutorial of event cells is its own case; elsewhere it has been seen.
        store().setBool("tutorialEventScene", true);
        DataList titles;
        for (int i = 0; i < 6; ++i)
            titles.push_back(DataList{"title " + std::to_string(i), "sub " + std::to_string(i)});
        titles.push_back(DataList{DataList{"final", "good"}, DataList{"final", "bad"}});
        manager().settingMap.set("episodeTitleList", DataMap{{"Duzave", titles}});
        setLog({});
        setScript({});
    }

    static void setScript(const std::vector<DataMap>& entries) {
        DataList script;
        for (const DataMap& e : entries) script.push_back(e);
        manager().settingMap["limeTalkList"].map().set("Duzave", std::move(script));
    }
    static void setLog(const std::vector<DataMap>& lines) {
        DataList list;
        for (const DataMap& l : lines) list.push_back(l);
        EXPECT_TRUE(SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, list}}, LimeLog::fileNameFor("Duzave")));
    }
    static void place(int phase, int pos, int wait = 0) {
        store().setInt("limeLimePhase_Duzave", phase);
        store().setInt("talkPos_Duzave", pos);
        store().setInt("limeReturnTimeDuzave", wait);
    }
    static DataList logLines() { return Common::getLimeLog("Duzave").get(LimeLog::kLinesKey).asList(); }
    static std::vector<std::string> logged() {
        std::vector<std::string> messages;
        for (const DataValue& l : logLines()) messages.push_back(l.get("message").asString());
        return messages;
    }
    static int intOf(const std::string& key) { return store().getInt(key); }

    LimeTalk* open() {
        room_ = dynamic_cast<LimeTalk*>(show<LimeTalk>(Common::kSceneLimeTalk));
        EXPECT_NE(room_, nullptr);
        return room_;
    }
    // The room built again, as a later visit builds it.
    LimeTalk* reopen() {
        app().run(LimeTalk::createScene());
        app().settle();
        room_ = dynamic_cast<LimeTalk*>(runningLayer());
        EXPECT_NE(room_, nullptr);
        return room_;
    }
    // Half a second after the room's n-th tick from its opening.
    void untilTick(int n) {
        const double at = kFirstTickSeconds + (n - 1) * kTickSeconds + 0.5;
        app().advance(engine::seconds(at - elapsed_));
        elapsed_ = at;
    }
    void wait(double seconds) {
        app().advance(engine::seconds(seconds));
        elapsed_ += seconds;
    }

    LimeTalk& room() { return *room_; }
    // The effects played so far by file name without its extension ("se_decide").
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> stems;
        for (const std::string& file : app().audio().effectsPlayed()) stems.push_back(file.substr(0, file.rfind('.')));
        return stems;
    }
    // The list's cells below the top spacer, oldest first (the typing cell included while shown).
    std::vector<engine::Node*> cells() const {
        std::vector<engine::Node*> items = room_->listView->getItems();
        if (!items.empty()) items.erase(items.begin());
        return items;
    }
    // Every label text inside a node, depth first.
    static std::vector<std::string> texts(const engine::Node* node) {
        std::vector<std::string> found;
        collectTexts(node, found);
        return found;
    }
    static std::vector<std::string> cellTexts(const std::vector<engine::Node*>& nodes) {
        std::vector<std::string> all;
        for (const engine::Node* n : nodes) {
            const auto t = texts(n);
            all.push_back(t.empty() ? "" : t.front());
        }
        return all;
    }

private:
    static void collectTexts(const engine::Node* node, std::vector<std::string>& found) {
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            if (!label->getString().empty()) found.push_back(label->getString());
        }
        for (const auto& child : node->getChildren()) collectTexts(child.get(), found);
    }

    LimeTalk* room_ = nullptr;
    double elapsed_ = 0.0;
};

}  // namespace limetest
