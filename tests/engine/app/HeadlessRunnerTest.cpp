/*
 * Runs the frame loop and the application life cycle on virtual time, which moves only when a test
 * asks. RecordingApplication notes each callback and, at launch, gives the shared Director a
 * design resolution, a frame interval and a scene. HeadlessApp launches it and passes on frames
 * and background changes, while the first test drives a HeadlessRunner directly. Frames halt when
 * the Director's animation is stopped, which the background callback does and the foreground one
 * undoes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

class RecordingApplication : public Application {
public:
    bool onLaunch() override {
        calls.push_back("launch");
        Director& director = Director::instance();
        // A view that is already set is kept and only receives the design resolution.
        if (!director.getView()) director.setView(std::make_unique<View>("Mivane", kDesignSize));
        director.getView()->setDesignResolution(kDesignSize, ResolutionPolicy::FixedWidth);
        director.setAnimationInterval(seconds(kFrameInterval));
        director.runWithScene(Scene::create());
        return true;
    }
    void onEnterBackground() override {
        calls.push_back("background");
        Director::instance().stopAnimation();
    }
    void onEnterForeground() override {
        calls.push_back("foreground");
        Director::instance().startAnimation();
    }
    void onTerminate() override { calls.push_back("terminate"); }

    std::vector<std::string> calls;
};

TEST(HeadlessRunner, AdvanceRunsWholeFramesAndCarriesTheRest) {
    HeadlessRunner runner;
    EXPECT_EQ(runner.advance(seconds(1)), 60);
    // Half a frame runs nothing but is carried over, so the next half completes one frame.
    EXPECT_EQ(runner.advance(seconds(0.5 / 60)), 0);
    EXPECT_EQ(runner.advance(seconds(0.5 / 60)), 1);
    EXPECT_EQ(runner.frames(3), 3);
    runner.setFrameStep(seconds(0.1));
    EXPECT_EQ(runner.advance(seconds(1)), 10);
    runner.director().stopAnimation();
    EXPECT_EQ(runner.advance(seconds(1)), 0);
    // One second, two half frames, three frames and two more seconds. The last second counts
    // although the animation was stopped, so virtual time moves even when no frame runs.
    EXPECT_NEAR(runner.virtualTime().asSeconds(), 1.0 + 1.0 / 60 + 3.0 / 60 + 2.0, 1e-9);
}

TEST(HeadlessRunner, DrivesTheApplicationLifeCycle) {
    engine::testing::HeadlessApp app;
    RecordingApplication game;
    // Constructing the application is enough to make it the current one, before any launch.
    EXPECT_EQ(Application::current(), &game);
    ASSERT_TRUE(app.launch(game));
    ASSERT_NE(app.director().getView(), nullptr);
    EXPECT_EQ(app.director().getView()->getTitle(), "Mivane");
    EXPECT_NE(app.runningScene(), nullptr);
    const auto frames = app.director().getFrameCount();
    app.enterBackground();
    app.advance(seconds(5));
    EXPECT_EQ(app.director().getFrameCount(), frames) << "the frame loop stops in the background";
    app.enterForeground();
    // Exactly one frame follows, so the five seconds spent in the background are not caught up.
    app.frames(1);
    EXPECT_EQ(app.director().getFrameCount(), frames + 1);
    app.runner().terminate();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"launch", "background", "foreground", "terminate"}));
}

TEST(HeadlessRunner, AWindowOfAnotherAspectChangesOnlyTheVisibleHeight) {
    engine::testing::HeadlessApp::Options options;
    // The width is fixed at 640, a scale of 1080 / 640 = 1.6875, so the visible height is 2160 /
    // 1.6875 = 1280.
    options.windowSize = {1080, 2160};
    engine::testing::HeadlessApp app(options);
    RecordingApplication game;
    app.launch(game);
    EXPECT_FLOAT_EQ(app.director().getVisibleSize().width, 640);
    EXPECT_FLOAT_EQ(app.director().getVisibleSize().height, 1280);
}

}  // namespace
