// The shipped story events played headlessly from a first launch's event logs, as a player reads them:
// every line typed out and paged on, every question answered with the answer worth most once the panel
// has slid in. Every part of episodes 1 to 3 plays to its last line and hands back to the talk room;
// the final episode, played from a low and from a high intimacy with a good and with a bad decision,
// reaches each of its four endings: the ending's own last line, the ending screen, and the still the
// endings won with 80 or more leave for it. Nothing is logged as an error on the way.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/base/DataValue.h"
#include "engine/base/TextFormat.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/ImageView.h"
#include "events/EventScene.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr const char* kPlayer = "さとる";
// Each heroine plays every part and all four endings.
const char* const kHeroines[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};
constexpr int kPartEpisodes = 3;
constexpr int kFinalEpisode = 4;
constexpr int kEventLine = 0;
// Steps of one script at most: a stuck script ends the loop here.
constexpr int kStepLimit = 400;
constexpr int kTypeLimit = 400;
// Long enough for the choice panel (and the final decision's banner) to slide in.
constexpr double kPanelSeconds = 2.0;
constexpr float kLowIntimacy = 40.0f;
constexpr float kHighIntimacy = 90.0f;
constexpr int kHighEnding = 80;

struct Event {
    std::string heroine;
    int episode;
    int part;            // 0 or 1 in episodes 1 to 3
    const char* ending;  // the final episode's ending, else nullptr
    bool good = false;   // the final decision
    float intimacy = 0.0f;
};

void PrintTo(const Event& event, std::ostream* out) {
    *out << event.heroine << "_" << event.episode << "_" << (event.ending ? event.ending : std::to_string(event.part));
}

std::vector<Event> everyEvent() {
    std::vector<Event> events;
    for (const char* heroine : kHeroines) {
        for (int episode = 1; episode <= kPartEpisodes; ++episode) {
            for (int part = 0; part < 2; ++part) events.push_back({heroine, episode, part, nullptr});
        }
        events.push_back({heroine, kFinalEpisode, 0, "Good1", true, kLowIntimacy});
        events.push_back({heroine, kFinalEpisode, 0, "Good2", true, kHighIntimacy});
        events.push_back({heroine, kFinalEpisode, 0, "Bad1", false, kLowIntimacy});
        events.push_back({heroine, kFinalEpisode, 0, "Bad2", false, kHighIntimacy});
    }
    return events;
}

struct EventName {
    std::string operator()(const ::testing::TestParamInfo<Event>& info) const {
        const Event& e = info.param;
        return e.heroine + "Episode" + std::to_string(e.episode) +
               (e.ending ? std::string(e.ending) : "Part" + std::to_string(e.part));
    }
};

class StoryEventsPlayThroughTest : public scenetest::SceneTest, public ::testing::WithParamInterface<Event> {
protected:
    StoryEventsPlayThroughTest() {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        store().setString("user_name", kPlayer);
        store().setBool("tutorialWakeUp", true);
        store().flush();
    }

    [[nodiscard]] std::string key(const char* prefix) const { return prefix + GetParam().heroine; }

    // What the talk room writes before it opens the event, with the event's line first in her log.
    void prepare() {
        const Event& e = GetParam();
        store().setInt("nowTalkCharaId", Common::getCharacterId(e.heroine));
        store().setString(key("partSelect"), "Part" + std::to_string(e.episode));
        store().setInt(key("eventTalkNum"), e.episode);
        store().setInt(key("talkNowEpisodeNum_"), e.episode);
        store().setInt(key("eventPlayPartNumber"), e.part);
        store().setInt(key("eventPartNumber_"), e.ending ? EventScene::kEndingPart : e.part);
        store().setInt(key("talkEpisodeLock_"), e.episode);
        store().setInt(key("eventResultPos_"), kEventLine);
        store().setInt(key("limeLimePhase_"), phaseWaitEvent);
        store().setFloat(key("characterIntimacyGauge"), e.intimacy);
        store().flush();
        const DataMap line{{"talkTag", talkEvent},
                           {"talkerTag", talkerHeroine},
                           {"message", std::to_string(e.episode)},
                           {"eventPart", e.ending ? EventScene::kEndingPart : e.part},
                           {"eventPlayMode", 0}};
        SaveFile::writeWorking(DataMap{{"saveLimeLog", DataList{line}}}, LimeLog::fileNameFor(e.heroine));
    }

    // The script as shipped, for the expectations.
    [[nodiscard]] const DataList& shippedScript() const {
        const Event& e = GetParam();
        const DataValue& part =
            manager().settingMap.get("eventTalk").get(e.heroine).get("Part" + std::to_string(e.episode));
        return (e.ending ? part.get(e.ending) : part.at(static_cast<std::size_t>(e.part))).asList();
    }

    EventScene* event() { return dynamic_cast<EventScene*>(runningLayer()); }

    void typeOut() {
        for (int tick = 0; tick < kTypeLimit && event() && event()->typedBytes <= event()->lineText.size(); ++tick) {
            app().advance(engine::seconds(EventScene::kTypewriterSeconds));
        }
        app().advance(engine::seconds(EventScene::kTypewriterSeconds));
    }

    // The answer worth most, or in the final decision the one of the decision wanted.
    [[nodiscard]] std::size_t choice(const EventScene& scene) const {
        const DataList& offered = scene.offeredChoices;
        std::size_t chosen = 0;
        for (std::size_t index = 0; index < offered.size(); ++index) {
            const DataValue& answer = offered.at(index);
            if (answer.asMap().contains("finalJudge")) {
                if (answer.get("finalJudge").asBool() == GetParam().good) return index;
            } else if (answer.get("heart").asInt() > offered.at(chosen).get("heart").asInt()) {
                chosen = index;
            }
        }
        return chosen;
    }

    // Reads the event until it hands back to the talk room or shows the ending screen.
    void readToTheEnd() {
        for (int step = 0; step < kStepLimit; ++step) {
            EventScene* scene = event();
            if (!scene || manager().currentScene != Common::kSceneEvent || scene->endingRoot) return;
            typeOut();
            if (scene->textMode == EventScene::questionText) {
                app().advance(engine::seconds(kPanelSeconds));
                ASSERT_FALSE(scene->offeredChoices.empty()) << "line " << scene->talkPos << " asks without answers";
                app().tap(("btnLine" + std::to_string(choice(*scene) + 1)).c_str());
                continue;
            }
            app().tap("textSendBtn");
        }
        FAIL() << "the event did not end within " << kStepLimit << " steps";
    }

    engine::testing::LogRecorder log;
};

TEST_P(StoryEventsPlayThroughTest, PlaysToItsLastLineAndEnds) {
    const Event& e = GetParam();
    prepare();
    app().run(EventScene::createScene());
    app().settle();
    EventScene* scene = event();
    ASSERT_NE(scene, nullptr);
    const DataList& script = shippedScript();
    const std::string lastText = engine::formatText(script.at(script.size() - 1).get("message").asString(), kPlayer, 3);

    readToTheEnd();

    if (!e.ending) {
        EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk) << "back to the talk room";
        EXPECT_EQ(store().getInt(key("eventPartNumber_")), e.part == 0 ? 1 : 0);
    } else {
        ASSERT_EQ(event(), scene);
        ASSERT_NE(scene->endingRoot, nullptr) << "the ending screen";
        EXPECT_EQ(scene->lastMessage, lastText) << "the last line of " << e.ending;
        EXPECT_EQ(store().getBool(key("finalJudge")), e.good);
        EXPECT_EQ(store().getInt(key("limeLimePhase_")), phaseTalkEnd);
        const bool high = static_cast<int>(Common::getIntimacy(e.heroine)) >= kHighEnding;
        EXPECT_EQ(high, e.intimacy >= kHighEnding) << "the decision kept the intimacy on its side of 80";
        EXPECT_EQ(scene->stillImage->isVisible(), high) << "the still the ending won, uncovered";
    }
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.tag << ": " << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.tag << ": " << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Story, StoryEventsPlayThroughTest, ::testing::ValuesIn(everyEvent()), EventName());

}  // namespace
