/*
 * Drives a headless app frame by frame and checks how the director changes scenes, directly or
 * through a transition, and how touches, pausing, stopped animation and drawing behave around such
 * a change. Test scenes append their hooks to a shared log, so one comparison covers the order of
 * exit, entry and destruction. The fixture begins with scene A running and the log empty.
 * replaceScene only asks for a change, so a test has to run a frame before it looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/TouchListener.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

// The steps of 17 frames and 1 frame in the transition test are derived from this value, so
// changing it means changing them too.
constexpr double kTransitionSeconds = 0.3;

// A scene that writes its hooks into a shared log.
class LoggingScene : public Scene {
public:
    // The pool takes over the reference made by new, so the caller gets a pointer it does not own
    // and must hand the scene on before the pool drains.
    static LoggingScene* create(std::string name, std::vector<std::string>& log) {
        auto* scene = new LoggingScene(std::move(name), log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Makes the moment of destruction visible in the log. It writes through a reference, so the
    // vector must outlive the scene.
    ~LoggingScene() override { log_.push_back(name_ + " freed"); }

    void onEnter() override {
        // The entry is written before the base hook runs, so whatever the base call sets off is
        // logged after it. The other hooks keep the same order.
        hook("onEnter");
        Scene::onEnter();
    }
    void onEntered() override {
        hook("onEntered");
        Scene::onEntered();
    }
    void onExitStart() override {
        hook("onExitStart");
        Scene::onExitStart();
    }
    void onExit() override {
        hook("onExit");
        Scene::onExit();
    }

private:
    LoggingScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void hook(const char* what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    std::vector<std::string>& log_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = LoggingScene::create("A", log);
        app.run(first);
        // Drops A's own entry hooks, so the tests see only what they cause themselves.
        log.clear();
    }

    // Declared before the app because members are destroyed in reverse order: the app goes first,
    // and scenes that die with it can still write their last entry.
    std::vector<std::string> log;
    HeadlessApp app;
    // Not an owning pointer. It dangles once a test has replaced A and A has been freed.
    Scene* first = nullptr;
};

TEST_F(DirectorTest, RunWithSceneEntersTheFirstScene) {
    std::vector<std::string> own;  // outlives the app, whose scenes log into it
    HeadlessApp other;
    other.director().runWithScene(LoggingScene::create("S", own));
    EXPECT_TRUE(own.empty()) << "applied in the next frame, not at once";
    other.frames(1);
    EXPECT_EQ(own, (std::vector<std::string>{"S onEnter", "S onEntered"}));
    ASSERT_NE(other.sceneChanges().last(), nullptr);
    EXPECT_TRUE(other.sceneChanges().last()->first);
}

TEST_F(DirectorTest, ReplaceWithoutTransitionExitsTheOldSceneFirstAndFreesIt) {
    app.director().replaceScene(LoggingScene::create("B", log));
    EXPECT_TRUE(log.empty());
    app.frames(1);
    // Without a transition the two scenes do not overlap: A has fully exited before B enters. A is
    // freed last, so it still exists while B's hooks run.
    EXPECT_EQ(log, (std::vector<std::string>{"A onExitStart", "A onExit", "B onEnter", "B onEntered", "A freed"}));
    EXPECT_EQ(app.sceneChanges().last()->describe(), "LoggingScene directly");
}

class TransitionHooks : public DirectorTest, public ::testing::WithParamInterface<Transition::Kind> {};

TEST_P(TransitionHooks, HooksRunAtTheStartAndTheEnd) {
    Scene* next = LoggingScene::create("B", log);
    app.director().replaceScene(Transition::create(GetParam(), seconds(kTransitionSeconds), next));
    app.frames(1);
    // Only the first half of each pair runs at the start. A's onExit and B's onEntered wait for
    // the end, since both scenes are on screen until then.
    EXPECT_EQ(log, (std::vector<std::string>{"A onExitStart", "B onEnter"}));
    EXPECT_TRUE(app.director().isInTransition());
    // The new scene counts as the running one from the first frame of the transition, not from its
    // end.
    EXPECT_EQ(app.director().getRunningScene(), next);
    log.clear();
    // 0.3 s is 18 frames; the transition starts counting in the frame after it was applied.
    app.frames(17);
    // After 17 of the 18 frames no further hook may have run.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(app.director().isInTransition());
    app.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A onExit", "B onEntered", "A freed"}));
    EXPECT_FALSE(app.director().isInTransition());
    // The kinds that move a scene must leave it exactly at the origin, with no remainder from the
    // last step.
    EXPECT_EQ(next->getPosition(), Vec2{});

    const auto* change = app.sceneChanges().last();
    // The two assertions end the test before a null record or an empty optional is dereferenced.
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->kind.has_value());
    EXPECT_EQ(*change->kind, GetParam());
    EXPECT_DOUBLE_EQ(change->duration.asSeconds(), kTransitionSeconds);
}

// The kind's name becomes part of the test name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryKind, TransitionHooks,
                         ::testing::Values(Transition::Kind::Fade, Transition::Kind::SlideInFromLeft,
                                           Transition::Kind::SlideInFromRight, Transition::Kind::SlideInFromTop,
                                           Transition::Kind::MoveInFromRight),
                         [](const auto& info) { return std::string(Transition::kindName(info.param)); });

TEST_F(DirectorTest, SlideMovesBothScenesAcrossTheVisibleWidth) {
    Scene* next = LoggingScene::create("B", log);
    app.director().replaceScene(Transition::slideInFromLeft(seconds(1), next));
    app.frames(1);
    // Halfway through a one-second slide, each scene has covered half the width. With a width of
    // 640, B has come from -640 to -320 and A has gone from 0 to 320.
    app.advance(seconds(0.5));
    const float width = app.director().getVisibleSize().width;
    EXPECT_NEAR(next->getPosition().x, -width / 2, 0.5f);
    EXPECT_NEAR(first->getPosition().x, width / 2, 0.5f);
}

TEST_F(DirectorTest, AReplaceAskedForDuringATransitionWaitsAndTheLastOneWins) {
    Scene* b = LoggingScene::create("B", log);
    app.director().replaceScene(Transition::fade(seconds(kTransitionSeconds), b));
    app.frames(1);
    app.director().replaceScene(LoggingScene::create("C", log));
    app.director().replaceScene(LoggingScene::create("D", log));
    // Five frames are well short of the fade's 18, so B is still the running scene and the
    // requests wait.
    app.frames(5);
    EXPECT_EQ(app.director().getRunningScene(), b);
    app.settle();
    // The names are class names, so the three entries stand for A, B and D; C leaves no record.
    EXPECT_EQ(app.sceneChanges().names(), (std::vector<std::string>{"LoggingScene", "LoggingScene", "LoggingScene"}));
    EXPECT_NE(app.director().getRunningScene(), b);
    // C was never shown; B finished its entry before D replaced it.
    const std::vector<std::string> expected{"A onExitStart", "B onEnter",   "C freed",       "A onExit",
                                            "B onEntered",   "A freed",     "B onExitStart", "B onExit",
                                            "D onEnter",     "D onEntered", "B freed"};
    // "C freed" comes before "A onExit": C is dropped while the fade still runs, when D takes its
    // place as the waiting scene.
    EXPECT_EQ(log, expected);
}

TEST_F(DirectorTest, NoTouchIsDeliveredDuringATransition) {
    int began = 0;
    auto* listener = TouchListener::create();
    // The comma expression counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&](const Touch&) { return ++began, true; };
    app.director().getEventDispatcher().addListenerWithFixedPriority(listener, -1);
    app.touchDown({10, 10});
    app.touchUp({10, 10});
    EXPECT_EQ(began, 1);

    app.director().replaceScene(Transition::slideInFromRight(seconds(kTransitionSeconds), Scene::create()));
    app.frames(1);
    app.touchDown({10, 10});
    app.touchUp({10, 10});
    EXPECT_EQ(began, 1);
    app.settle();
    app.touchDown({10, 10});
    EXPECT_EQ(began, 2);
    // The handler refers to a local counter, while the app belongs to the fixture and outlives the
    // test body, so the listener has to go before the body ends.
    app.director().getEventDispatcher().removeListener(listener);
}

TEST_F(DirectorTest, ASceneChangeCancelsTheActiveTouch) {
    std::vector<std::string> events;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) { return events.push_back("began"), true; };
    listener->onTouchEnded = [&](const Touch&) { events.push_back("ended"); };
    listener->onTouchCancelled = [&](const Touch&) { events.push_back("cancelled"); };
    app.director().getEventDispatcher().addListenerWithFixedPriority(listener, -1);
    app.touchDown({10, 10});
    app.director().replaceScene(Scene::create());
    app.frames(1);
    app.touchUp({10, 10});
    // The cancel arrives in the frame that changes the scene. The later touchUp then finds no
    // claimed touch, so "ended" is missing.
    EXPECT_EQ(events, (std::vector<std::string>{"began", "cancelled"}));
    app.director().getEventDispatcher().removeListener(listener);
}

TEST_F(DirectorTest, PauseStopsActionsAndTransitionsButNotInput) {
    int began = 0;
    auto* listener = TouchListener::create();
    // Returns false, so the touch is counted but not claimed.
    listener->onTouchBegan = [&](const Touch&) { return ++began, false; };
    app.director().getEventDispatcher().addListenerWithFixedPriority(listener, -1);
    app.director().replaceScene(Transition::fade(seconds(kTransitionSeconds), Scene::create()));
    app.frames(1);
    app.director().pause();
    // Two seconds would finish a 0.3 s fade several times over; only the pause keeps it going.
    app.advance(seconds(2));
    EXPECT_TRUE(app.director().isInTransition());
    app.director().resume();
    app.settle();
    app.director().pause();
    app.touchDown({1, 1});
    EXPECT_EQ(began, 1);
    app.director().getEventDispatcher().removeListener(listener);
}

TEST_F(DirectorTest, StopAnimationRunsNoFramesUntilStarted) {
    int runs = 0;
    // An interval of zero runs the timer once a frame, so runs counts frames.
    first->schedule(
        "t", [&](float) { ++runs; }, seconds(0));
    const auto framesBefore = app.director().getFrameCount();
    app.director().stopAnimation();
    app.advance(seconds(1));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(app.director().getFrameCount(), framesBefore);
    app.director().startAnimation();
    app.frames(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(DirectorTest, DrawsTheFadeCoverOverTheScene) {
    app.frames(1);
    EXPECT_EQ(app.director().getLastDrawCalls(), 0u) << "an empty scene draws nothing";
    app.director().replaceScene(Transition::fade(seconds(1), Scene::create()));
    // The first frame applies the change and the second moves the fade on.
    app.frames(2);
    EXPECT_EQ(app.director().getLastDrawCalls(), 1u) << "the fade cover";
}

TEST_F(DirectorTest, PurgeRunsTheRegisteredHandlers) {
    int purged = 0;
    const int id = Director::addPurgeHandler([&] { ++purged; });
    app.director().purgeCachedData();
    // Handlers are registered on the class, not on one director, so this one would outlive the
    // test and its local counter if it were left in place.
    Director::removePurgeHandler(id);
    app.director().purgeCachedData();
    EXPECT_EQ(purged, 1);
}

TEST(DirectorView, FixedWidthKeepsTheDesignWidthAndFollowsTheAspect) {
    View view("Mivane", {1080, 1920});
    view.setDesignResolution({640, 1136}, ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(view.getVisibleSize().width, 640);
    // The width stays at 640 and the height follows the window: 640 * 1920 / 1080 is about 1137.8,
    // not the design's 1136.
    EXPECT_NEAR(view.getVisibleSize().height, 640.f * 1920 / 1080, 1e-3);
    const Vec2 topLeft = view.windowToDesign({0, 0});
    // Window y grows downwards and design y upwards, so the window's top left corner maps to the
    // full visible height.
    EXPECT_NEAR(topLeft.y, view.getVisibleSize().height, 1e-3);
    EXPECT_NEAR(view.windowToDesign({1080, 1920}).x, 640, 1e-3);
}

}  // namespace
