/*
 * Checks when timers scheduled on scene nodes run, how often and with what dt, by counting
 * callbacks while `HeadlessApp` plays frames in virtual time. Two tables cover single settings and
 * the pace over a longer run; the other tests cover stalls, changes to the timer list from inside
 * callbacks, and nodes that enter or leave the scene. A timer counts only while its node is
 * running, so a scene has to be on the director before a run can be expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
    // With no delay the first run falls in the first frame, so an interval of 1 s over 3 s gives
    // three runs; the fourth is due one frame after the end.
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
    // `runFor` starts here, as the frame above gave the timers no time. If it did, the case that
    // stops one frame short of its 1 s delay would run.
    app.advance(seconds(c.runFor));
    EXPECT_EQ(runs, c.expectedRuns) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SchedulerCases, ::testing::ValuesIn(kTimerCases), testnames::ByName());

// A repeating timer keeps time however the frames fall: the k-th run comes k intervals after the
// first, late by less than the longest frame, and never more than once in a frame.
struct CadenceCase {
    const char* name;
    double interval;
    std::vector<double> frameSteps;  // repeated in turn
    double runFor;                   // seconds after the first run
    // At 60 frames a second 0.025 s is a frame and a half, so the runs come after 2, 3, 5 and 6
    // frames and so on: 40 in a second. Counting each interval from the last actual run would give
    // one run every two frames, 30 in all.
    int expectedRuns;                // after the first
};

const CadenceCase kCadenceCases[] = {
    {"a 40 per second timer at 60 frames a second", 0.025, {kFrame}, 1.0, 40},
    {"a one second clock at uneven frames", 1.0, {0.01, 0.03, 0.05, 0.007, 0.1}, 10.0, 10},
    {"a one second clock at 24 frames a second", 1.0, {1.0 / 24}, 10.0, 10},
    {"a sub-frame interval still fires once per frame", 0.004, {kFrame}, 1.0, 60},
};

class SchedulerCadence : public ::testing::TestWithParam<CadenceCase> {};

TEST_P(SchedulerCadence, KeepsTime) {
    const CadenceCase& c = GetParam();
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.run(scene);
    std::vector<double> runTimes;
    double sumOfDts = 0.0;
    int framesWithTwoRuns = 0;
    std::uint64_t lastRunFrame = 0;
    scene->schedule(
        "t",
        [&](float dt) {
            const std::uint64_t frame = app.director().getFrameCount();
            if (!runTimes.empty() && frame == lastRunFrame) ++framesWithTwoRuns;
            lastRunFrame = frame;
            runTimes.push_back(app.now().asSeconds());
            // The first dt is left out because the sum is compared with the time from the first
            // run to the last.
            if (runTimes.size() > 1) sumOfDts += dt;
        },
        seconds(c.interval));
    double longestStep = 0.0;
    std::size_t frame = 0;
    const auto step = [&] {
        const double length = c.frameSteps[frame++ % c.frameSteps.size()];
        longestStep = std::max(longestStep, length);
        app.runner().setFrameStep(seconds(length));
        app.frames(1);
    };
    step();
    ASSERT_EQ(runTimes.size(), 1u) << "a timer without delay runs in its first frame";
    // Time is counted from here. The 1e-9 in the loop keeps rounding in the added frame lengths
    // from costing an extra frame at the end of `runFor`.
    const double first = runTimes.front();
    while (app.now().asSeconds() - first + 1e-9 < c.runFor) step();
    EXPECT_EQ(static_cast<int>(runTimes.size()) - 1, c.expectedRuns);
    EXPECT_EQ(framesWithTwoRuns, 0);
    // With an interval shorter than a frame, such as 0.004 s at 1/60 s, one run per frame cannot
    // keep up with the due times, so only the counts and the dt sum are checked.
    const bool eachOnTime = c.interval >= longestStep;
    for (std::size_t k = 1; eachOnTime && k < runTimes.size(); ++k) {
        // Due times come from the first run, not the previous one, so lateness that builds up from
        // run to run fails here.
        const double due = first + c.interval * static_cast<double>(k);
        EXPECT_GE(runTimes[k], due - 1e-6) << "run " << k;
        EXPECT_LT(runTimes[k], due + longestStep) << "run " << k;
    }
    // The times handed to the callback add up to the time that passed.
    EXPECT_NEAR(sumOfDts, runTimes.back() - first, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, SchedulerCadence, ::testing::ValuesIn(kCadenceCases), testnames::ByName());

TEST(SchedulerStall, ABacklogOfMoreThanOneIntervalIsNotCaughtUp) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.run(scene);
    int runs = 0;
    scene->schedule(
        "t", [&](float) { ++runs; }, seconds(0.1));
    app.frames(1);
    ASSERT_EQ(runs, 1);
    app.runner().setFrameStep(seconds(1.0));
    app.frames(1);  // a stall of ten intervals: one run
    EXPECT_EQ(runs, 2);
    app.runner().setFrameStep(seconds(kFrame));
    // Catching up in full would run in each of these three frames and give 5; dropping the whole
    // backlog would leave 2, as three frames last only 0.05 s.
    app.frames(3);  // one interval of backlog kept: one more at once, then the plain pace
    EXPECT_EQ(runs, 3);
}

TEST(SchedulerTimeUntilNextTimer, IsTheSoonestDueTimeOfARunningTarget) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.run(scene);
    Scheduler& scheduler = app.director().getScheduler();
    EXPECT_FALSE(scheduler.timeUntilNextTimer().has_value()) << "the actions updater is no timer";
    scene->schedule(
        "slow", [](float) {}, seconds(1.0));
    scene->scheduleOnce(
        "soon", [](float) {}, seconds(0.5));
    // This timer would be due first, at 0.1 s, but its node is in no scene, so it must not shorten
    // the answer.
    RefPtr<Node> detached = Node::create();
    detached->scheduleOnce(
        "paused", [](float) {}, seconds(0.1));
    app.advance(seconds(0.25));
    ASSERT_TRUE(scheduler.timeUntilNextTimer().has_value());
    EXPECT_NEAR(scheduler.timeUntilNextTimer()->asSeconds(), 0.25, 1e-6);
    scene->unschedule("soon");
    // Its first run came in the first frame; the next is an interval after that.
    EXPECT_NEAR(scheduler.timeUntilNextTimer()->asSeconds(), 0.75 + kFrame, 1e-6);
}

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
    // The first dt covers the whole 1 s delay, not the 0.5 s interval.
    EXPECT_NEAR(dts[0], 1.0, 1e-4);
    EXPECT_NEAR(dts[1], 0.5, 1e-4);
    EXPECT_NEAR(dts[2], 0.5, 1e-4);
}

TEST_F(SchedulerTest, ReschedulingTheSameKeyChangesOnlyTheInterval) {
    int firstRuns = 0, secondRuns = 0;
    scene->schedule(
        "updateLime", [&](float) { ++firstRuns; }, seconds(1), Node::kRepeatForever, seconds(1));
    app.advance(seconds(0.5));
    // Only the new interval of 2 s is taken. With the old one there would be five runs by 5.5 s,
    // and a restart with delay 0 would run the new callback.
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
    // One key is the start of the other, so removing by anything less than the whole key would
    // stop both timers.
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
                // The callback is still running and goes on using its captures, so the scheduler
                // must not free it or lose its place among the timers until it returns.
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
        // Runs come at 0.5, 1 and 1.5 s, and the third schedules nothing. The callback refers to
        // the local `again`, which therefore has to live until the chain ends.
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
    // The 3 s spent outside the scene do not count: after 59 frames in it the timer still waits,
    // and the 60th completes its 1 s.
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
    // Passing false skips the cleanup, so the timer stays on the node and goes on when it is added
    // again; the plain call further down drops it. The `RefPtr` keeps the node alive in between.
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
    // The ten paused frames are not made up: two frames give two runs.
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
    // The callback's copy is now the reference that keeps the node alive, so unscheduling `holds`
    // destroys the node while the timer list is being changed.
    held.reset();
    holder->unschedule("holds");
    EXPECT_FALSE(holder->isScheduled("holds"));
    app.frames(1);
}
