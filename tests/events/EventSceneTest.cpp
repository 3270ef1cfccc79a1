// The event scene's set-up and life cycle: the first line typed after the start-up delay, the LIME log
// line marked as being played, the gauge of episodes 1 to 3, and the way back to the talk room.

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

}  // namespace
