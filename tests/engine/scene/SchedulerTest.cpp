#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/TestNames.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TimerCase {
    const char* name;
    double interval;
    unsigned repeat;
    double delay;
    double runFor;  // seconds of frames after the scene runs
    int expectedRuns;
};

// Frames are 1/60 s; the first run comes `delay` after the node starts running.
const TimerCase kTimerCases[] = {
    {"once after a delay", 0.0, 0, 1.0, 2.0, 1},
    {"delay not yet reached", 0.0, 0, 1.0, 1.0 - kFrame, 0},
    {"interval without delay runs at once then every second", 1.0, Node::kRepeatForever, 0.0, 3.0, 3},
    {"interval after a first delay", 1.0, Node::kRepeatForever, 0.8, 2.8, 3},
    {"repeat counts the runs after the first", 0.5, 2, 0.0, 10.0, 3},
    {"forever keeps going", 0.25, Node::kRepeatForever, 0.25, 10.0, 40},
    {"zero interval fires every frame", 0.0, Node::kRepeatForever, 0.0, 1.0, 60},
    {"a sub-frame interval fires once per frame", 0.01, Node::kRepeatForever, 0.0, 1.0, 60},
};

class SchedulerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerCases, RunsAsScheduled) {
    const TimerCase& c = GetParam();
    HeadlessApp app;
    const RefPtr<Scene> scene = Scene::create();  // built ahead, held like the loading scene holds its next one
    int runs = 0;
    scene->schedule(
        "t", [&](float) { ++runs; }, seconds(c.interval), c.repeat, seconds(c.delay));
    // Scheduled before the scene runs: nothing counts until it does.
    app.advance(seconds(5));
    EXPECT_EQ(runs, 0);
    app.director().runWithScene(scene.get());
    app.frames(1);  // the change is applied in this frame, after the scheduler phase
    app.advance(seconds(c.runFor));
    EXPECT_EQ(runs, c.expectedRuns) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SchedulerCases, ::testing::ValuesIn(kTimerCases), testnames::ByName());

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.run(scene);
    }

    HeadlessApp app;
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, DtIsTheTimeSinceTheLastRun) {
    std::vector<float> dts;
    scene->schedule(
        "t", [&](float dt) { dts.push_back(dt); }, seconds(0.5), Node::kRepeatForever, seconds(1));
    app.advance(seconds(2));
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_NEAR(dts[0], 1.0, 1e-4);
    EXPECT_NEAR(dts[1], 0.5, 1e-4);
    EXPECT_NEAR(dts[2], 0.5, 1e-4);
}

TEST_F(SchedulerTest, ReschedulingTheSameKeyChangesOnlyTheInterval) {
    int firstRuns = 0, secondRuns = 0;
    scene->schedule(
        "updateLime", [&](float) { ++firstRuns; }, seconds(1), Node::kRepeatForever, seconds(1));
    app.advance(seconds(0.5));
    scene->schedule(
        "updateLime", [&](float) { ++secondRuns; }, seconds(2), Node::kRepeatForever, seconds(0));
    // The first delay still counts from the start; the old callback stays; runs at 1, 3, 5.
    app.advance(seconds(5));
    EXPECT_EQ(firstRuns, 3);
    EXPECT_EQ(secondRuns, 0);
}

TEST_F(SchedulerTest, TwoKeysOnOneTargetAreIndependent) {
    Layer* room = Layer::create();
    scene->addChild(room);
    int a = 0, b = 0;
    room->schedule(
        "updateLime", [&](float) { ++a; }, seconds(1), Node::kRepeatForever, seconds(1));
    room->schedule(
        "updateLimeRoom", [&](float) { ++b; }, seconds(1), Node::kRepeatForever, seconds(1));
    room->unschedule("updateLimeRoom");
    app.advance(seconds(3));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(room->isScheduled("updateLime"));
    EXPECT_FALSE(room->isScheduled("updateLimeRoom"));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfAndOthersInItsCallback) {
    int runs = 0, otherRuns = 0;
    scene->schedule(
        "other", [&](float) { ++otherRuns; }, seconds(0));
    scene->schedule(
        "self",
        [&](float) {
            if (++runs == 3) {
                scene->unschedule("self");
                scene->unschedule("other");
                scene->unschedule("never-scheduled");  // unknown keys are a no-op
            }
        },
        seconds(0.1));
    app.advance(seconds(2));
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(scene->isScheduled("self"));
    EXPECT_FALSE(scene->isScheduled("other"));
    EXPECT_GT(otherRuns, 0);
}

TEST_F(SchedulerTest, AOneShotTimerMayScheduleItsOwnKeyAgain) {
    int runs = 0;
    std::function<void(float)> again = [&](float) {
        if (++runs < 3) scene->scheduleOnce("again", again, seconds(0.5));
    };
    scene->scheduleOnce("again", again, seconds(0.5));
    app.advance(seconds(3));
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, TimersOfADetachedNodeWaitAndCountFromOnEnter) {
    RefPtr<Node> later = Node::create();
    int runs = 0;
    later->scheduleOnce(
        "t", [&](float) { ++runs; }, seconds(1));
    app.advance(seconds(3));
    EXPECT_EQ(runs, 0);
    scene->addChild(later.get());
    app.advance(seconds(1) - seconds(kFrame));
    EXPECT_EQ(runs, 0);
    app.frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, TimersPauseWhileTheNodeIsOutOfTheSceneAndStopWithCleanup) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node.get());
    int runs = 0;
    node->schedule(
        "t", [&](float) { ++runs; }, seconds(0));
    app.frames(3);
    EXPECT_EQ(runs, 3);
    node->removeFromParent(false);
    app.frames(3);
    EXPECT_EQ(runs, 3);
    scene->addChild(node.get());
    app.frames(2);
    EXPECT_EQ(runs, 5);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("t"));
    scene->addChild(node.get());
    app.frames(2);
    EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimers) {
    int runs = 0;
    scene->schedule(
        "t", [&](float) { ++runs; }, seconds(0));
    app.director().pause();
    app.frames(10);
    EXPECT_EQ(runs, 0);
    app.director().resume();
    app.frames(2);
    EXPECT_EQ(runs, 2);
}

}  // namespace

TEST_F(SchedulerTest, FreeingACallbackThatHoldsTheLastReferenceToATimedNodeIsSafe) {
    // Freeing the callback runs the held node's destructor, which cleans the same timer list again.
    RefPtr<Node> held(Node::create());
    held->schedule(
        "own", [](float) {}, seconds(1));
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->schedule(
        "holds", [held](float) {}, seconds(1));
    held.reset();
    holder->unschedule("holds");
    EXPECT_FALSE(holder->isScheduled("holds"));
    app.frames(1);
}
