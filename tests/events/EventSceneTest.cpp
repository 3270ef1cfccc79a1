// The event scene's set-up and life cycle: the first line typed after the start-up delay, the LIME log
// line marked as being played, the gauge of episodes 1 to 3, the way back to the talk room, and a
// script the event log has lost, taken from the shipped starting log again.

#include "core/EventDefaults.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

class EventSceneTest : public EventTest {};

TEST_F(EventSceneTest, OpensAFixtureScriptAndTypesItsFirstLineAfterTheStartUpDelay) {
    prepare(1, 0);
    putScript(1, 0, script({line("はじめまして"), line("よろしくね")}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
    EXPECT_EQ(scene->currentCharaName, kName);
    EXPECT_EQ(scene->lineCount, 2);
    EXPECT_EQ(scene->lineText, "はじめまして");
    EXPECT_EQ(shown(), "") << "nothing typed before the first tick";
    typeOut();
    EXPECT_EQ(shown(), "はじめまして");
    EXPECT_TRUE(app().isShown("imgGlyph"));
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), 1);
    EXPECT_NE(scene->intimacyGauge, nullptr) << "episodes 1 to 3 show the gauge";
}

// How the event log may have lost the script it is about to play.
struct LostScript {
    const char* name;
    DataValue stored;  // what the working log holds in the script's place
};

void PrintTo(const LostScript& c, std::ostream* out) { *out << c.name; }

class EventSceneLostScriptTest : public EventSceneTest, public ::testing::WithParamInterface<LostScript> {};

TEST_P(EventSceneLostScriptTest, PlaysTheShippedScriptAgainAndKeepsIt) {
    engine::testing::LogRecorder log;
    prepare(1, 0);
    putScript(1, 1, script({line("後編")}));
    putScript(1, 0, DataList{});
    if (!GetParam().stored.isNull()) {
        DataMap stored = eventLogOnDisk();
        stored["saveEventLog"].map()["Part1"].list()[0] = GetParam().stored;
        SaveFile::writeWorking(stored, EventLog::fileNameFor(kName));
    }
    const DataValue& shipped = EventDefaults::loadResource().startingLog(kName)->get("Part1").at(0);
    ASSERT_TRUE(shipped.isList());

    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->lineCount, static_cast<int>(shipped.asList().size()));
    typeOut();
    EXPECT_EQ(shown(), shipped.at(0).get("message").asString());
    EXPECT_TRUE(log.contains("has no usable script Part1/0", engine::LogLevel::Warning));
    EXPECT_EQ(eventLogOnDisk().get("saveEventLog").get("Part1").at(0), shipped) << "kept for the next time";
    EXPECT_EQ(eventLogOnDisk().get("saveEventLog").get("Part1").at(1).at(0).get("message").asString(), "後編")
        << "the other part is left as it was";
    page();
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent) << "one tap does not end it";
}

INSTANTIATE_TEST_SUITE_P(Lost, EventSceneLostScriptTest,
                         ::testing::Values(LostScript{"Empty", DataList{}}, LostScript{"NotAList", "damaged"},
                                           LostScript{"Missing", DataValue()}),
                         testnames::ByName());

TEST_F(EventSceneTest, AScriptThatIsNowhereLeavesThePartUnplayed) {
    engine::testing::LogRecorder log;
    prepare(1, 0);
    // A third part, which no shipped episode has.
    store().setInt(key("eventPlayPartNumber"), 2);
    store().setInt(key("eventPartNumber_"), 0);
    putScript(1, 0, script({line("前編")}));
    open();
    app().frames(2);
    EXPECT_TRUE(log.contains("the part is left unplayed", engine::LogLevel::Error));
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s") << "back to the talk";
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), 0) << "neither played nor cleared";
    EXPECT_EQ(store().getInt(key("eventPartNumber_")), 0);
}

}  // namespace
