// The heart recovery and the intimacy gauge's rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"

namespace {

// Fixture for the rules that work on the settings store alone, without a scene. A test writes the
// starting values, calls one of Common's static functions and reads the result back from the same
// keys. The recovery tests use the heart count, the limit and the countdown; the intimacy tests
// use a heroine's value and her highest value so far.
class HeartTest : public coretest::CoreTest {
protected:
    // Writes the three values that one recovery tick depends on. Nothing is checked, so a case can
    // start above the limit or with a negative countdown.
    void setHearts(int hearts, int limit, int countdown) {
        store().setInt("heartGaugeNum", hearts);
        store().setInt("nowHeartLimit", limit);
        store().setInt("heartGaugeRecoveryTime", countdown);
    }
};

struct RecoveryCase {
    const char* name;
    int hearts, limit, countdown;
    int heartsAfter, countdownAfter;
    // What the tick returns: true while the gauge still has room, false once the clock should
    // stop.
    bool keepsRunning;
};

class HeartRecoveryTest : public HeartTest, public ::testing::WithParamInterface<RecoveryCase> {};

// Plays one second of recovery and checks the result, the count and the countdown together, since
// a tick may change all three. A flush must be pending after each case, even one that merely
// counts down.
TEST_P(HeartRecoveryTest, OneTick) {
    const RecoveryCase& c = GetParam();
    setHearts(c.hearts, c.limit, c.countdown);

    EXPECT_EQ(Common::recoverHeartOneSecond(), c.keepsRunning);

    EXPECT_EQ(store().getInt("heartGaugeNum"), c.heartsAfter);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), c.countdownAfter);
    EXPECT_TRUE(store().isFlushPending());
}

// A countdown of 20 becomes 19; a countdown of 1, 0 or -4 gives a heart and starts again at 20.
// Reaching the limit, as 7 + 1 = 8 does, sets the countdown to 0 and ends the clock. A count of 9
// with a limit of 8 is cut to 8. When the limit has risen to 12, a leftover countdown of 0 gives
// the ninth heart on the first tick.
INSTANTIATE_TEST_SUITE_P(Ticks, HeartRecoveryTest,
                         ::testing::Values(RecoveryCase{"CountsDown", 3, 8, 20, 3, 19, true},
                                           RecoveryCase{"HeartWhenCountdownEnds", 3, 8, 1, 4, 20, true},
                                           RecoveryCase{"ZeroCountdownBelowLimitGivesAHeart", 3, 8, 0, 4, 20, true},
                                           RecoveryCase{"NegativeCountdownGivesAHeart", 3, 8, -4, 4, 20, true},
                                           RecoveryCase{"LastHeartFillsAndStops", 7, 8, 1, 8, 0, false},
                                           RecoveryCase{"FullGaugeStops", 8, 8, 0, 8, 0, false},
                                           RecoveryCase{"AboveLimitIsCutBack", 9, 8, 5, 8, 0, false},
                                           RecoveryCase{"RaisedLimitKeepsCounting", 8, 12, 0, 9, 20, true}),
                         testnames::ByName());

// Guards against an error of one in the period. Nineteen ticks bring the countdown from 20 to 1
// with no heart; the twentieth gives it and starts a new full period.
TEST_F(HeartTest, FromTwentyTheHeartComesOnTheTwentiethTick) {
    setHearts(0, 8, Common::kHeartRecoverySeconds);
    for (int tick = 1; tick < Common::kHeartRecoverySeconds; ++tick) {
        ASSERT_TRUE(Common::recoverHeartOneSecond());
        ASSERT_EQ(store().getInt("heartGaugeNum"), 0) << "tick " << tick;
    }
    ASSERT_TRUE(Common::recoverHeartOneSecond());
    EXPECT_EQ(store().getInt("heartGaugeNum"), 1);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), Common::kHeartRecoverySeconds);
}

struct IntimacyCase {
    const char* name;
    // A double, because the stored value can have a fraction while the record is a whole number.
    double start;
    int recordBefore;
    int delta;
    double expected;
    int recordAfter;
};

class IntimacyTest : public HeartTest, public ::testing::WithParamInterface<IntimacyCase> {};

// The first name passed to changeIntimacy chooses the value's key and the second the record's.
// Here they are the same heroine. The value is read back twice, from the store as a double and
// through getIntimacy as a float.
TEST_P(IntimacyTest, ClampedAndRecorded) {
    const IntimacyCase& c = GetParam();
    store().setFloat("characterIntimacyGaugeMisaki", c.start);
    store().setInt("characterMaxIntimacy_Misaki", c.recordBefore);

    Common::changeIntimacy("Misaki", "Misaki", c.delta);

    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeMisaki"), c.expected);
    EXPECT_FLOAT_EQ(Common::getIntimacy("Misaki"), static_cast<float>(c.expected));
    EXPECT_EQ(store().getInt("characterMaxIntimacy_Misaki"), c.recordAfter);
    EXPECT_TRUE(store().isFlushPending());
}

// The value is clamped before the record is compared: 98 + 5 = 103 becomes 100, and so does the
// record. A fall leaves the record alone, so 60 - 2 = 58 keeps 70. A fraction is cut off for the
// record, not rounded up: 10.5 + 2 = 12.5 records 12.
INSTANTIATE_TEST_SUITE_P(Changes, IntimacyTest,
                         ::testing::Values(IntimacyCase{"ClampsAtHundred", 98, 98, 5, 100, 100},
                                           IntimacyCase{"ClampsAtZero", 1, 40, -3, 0, 40},
                                           IntimacyCase{"LowerValueKeepsTheRecord", 60, 70, -2, 58, 70},
                                           IntimacyCase{"RaisesTheRecord", 57, 50, 2, 59, 59},
                                           IntimacyCase{"RecordIsTheWholePart", 10.5, 0, 2, 12.5, 12}),
                         testnames::ByName());

// Missing keys count as 0, so the first change needs no setup. It must not create a key for
// another heroine either.
TEST_F(HeartTest, IntimacyNeverWrittenStartsAtZero) {
    Common::changeIntimacy("Itsuki", "Itsuki", 3);
    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeItsuki"), 3.0);
    EXPECT_EQ(store().getInt("characterMaxIntimacy_Itsuki"), 3);
    EXPECT_FALSE(store().contains("characterIntimacyGaugeMisaki"));
}

}  // namespace

// The recovery clock on a headless scene: the friends tab's exception and the stop at full.
namespace scene {

// A small layer that gives the tests a Common to put in a scene. The pointer from create() is
// already autoreleased, so the caller must add it to a parent to keep it.
class HeartLayer : public Common {
public:
    static HeartLayer* create() {
        auto* layer = new HeartLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

// Runs updateHeartTime from a real timer, to check what the rules above cannot show: that the
// layer takes its own timer off when the gauge fills.
class HeartClockTest : public ::testing::Test {
protected:
    void start(int currentScene) {
        // Set before the timer can fire, since updateHeartTime behaves differently on the friends
        // tab.
        GameManager::getInstance()->currentScene = currentScene;
        engine::Scene* scene = engine::Scene::create();
        layer_ = HeartLayer::create();
        scene->addChild(layer_);
        app_.run(scene);
        // The first tick comes after 0.8 s and the next ones a second apart, at 1.8 and 2.8.
        // Advancing by whole seconds therefore gives one tick per second, well away from the edge
        // of a step.
        layer_->schedule(
            Common::kHeartTimeTimer, [this](float dt) { layer_->updateHeartTime(dt); }, engine::seconds(1.0),
            engine::Node::kRepeatForever, engine::seconds(0.8));
    }
    // The game manager outlives the test, so a scene number left behind would carry over into the
    // next one.
    ~HeartClockTest() override { GameManager::getInstance()->currentScene = 0; }
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    engine::testing::HeadlessApp app_;
    HeartLayer* layer_ = nullptr;
};

// The tick at 0.8 s takes the countdown from 2 to 1. The one at 1.8 s gives the eighth heart, sets
// the countdown to 0 and unschedules the timer.
TEST_F(HeartClockTest, ClockStopsWhenTheGaugeIsFull) {
    store().setInt("heartGaugeNum", 7);
    store().setInt("nowHeartLimit", 8);
    store().setInt("heartGaugeRecoveryTime", 2);
    start(4);

    app_.advance(engine::seconds(1.0));
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 1);
    app_.advance(engine::seconds(1.0));
    EXPECT_EQ(store().getInt("heartGaugeNum"), 8);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 0);
    EXPECT_FALSE(layer_->isScheduled(Common::kHeartTimeTimer));

    // Makes room again without scheduling anything. Lowering the count alone must not wake the
    // clock.
    store().setInt("heartGaugeNum", 3);
    app_.advance(engine::seconds(5.0));
    EXPECT_EQ(store().getInt("heartGaugeNum"), 3) << "a stopped clock gives no hearts";
}

// A countdown of 1 would give a heart on the very first tick, so three ticks without a change show
// that they are skipped. The timer stays scheduled, unlike at a full gauge.
TEST_F(HeartClockTest, FriendsTabTickChangesNothing) {
    store().setInt("heartGaugeNum", 3);
    store().setInt("nowHeartLimit", 8);
    store().setInt("heartGaugeRecoveryTime", 1);
    start(3);

    app_.advance(engine::seconds(3.0));
    EXPECT_EQ(store().getInt("heartGaugeNum"), 3);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 1);
    EXPECT_TRUE(layer_->isScheduled(Common::kHeartTimeTimer));
}

}  // namespace scene

// The slider and heart layouts hold every node and animation the pick slider asks for.
TEST(HeartLayoutTest, ShippedLayoutsHoldTheirNamesAndAnimations) {
    engine::testing::HeadlessApp app;
    // Points at the source tree so the real layouts are loaded, not fixture files.
    engine::FileSystem::instance().setResourceRoot(coretest::sourceRoot());
    struct Case {
        const char* layout;
        const char* path;
        std::vector<const char*> animations;
    };
    for (const Case& c : {Case{"res/pickSlider.csb", "Node_1/imgLoveName", {"moveIn", "FadeOut"}},
                          Case{"res/movingHeart.csb", "Node_1/bg_meter03_1", {"scaling"}}}) {
        engine::RefPtr<engine::Node> root(engine::LayoutLoader::load(c.layout));
        // Fatal, because the next check calls a method on the root.
        ASSERT_TRUE(root) << c.layout;
        EXPECT_NE(root->findNode(c.path), nullptr) << c.layout << " lacks " << c.path;
        engine::RefPtr<engine::Timeline> timeline(engine::Timeline::create(c.layout));
        ASSERT_TRUE(timeline) << c.layout;
        for (const char* animation : c.animations) EXPECT_TRUE(timeline->hasAnimation(animation)) << animation;
    }
    // The slider picks these pictures by name while running, so a missing one would not show up in
    // the node and animation checks above.
    for (const char* frame : {"SlideAnimation/text_up.png", "SlideAnimation/text_down.png",
                              "SlideAnimation/text_keep.png", "SlideAnimation/heart_dawn.png"}) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(frame)) << frame;
    }
}
