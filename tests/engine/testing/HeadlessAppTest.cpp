/*
 * Checks the headless test harness itself, against its demo scene and against the engine's
 * services. The scene tests find nodes by name, send touches and keys, and step virtual time; the
 * service tests read back what the clock, audio, HTTP, random numbers, settings and log did.
 * Moves, transitions and HTTP answers progress only with frames, so a test has to advance the app
 * before it looks for their result.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/testing/DemoLayer.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/NodeQuery.h"
#include "engine/testing/ScriptedRandomSource.h"

using namespace engine;
using namespace engine::testing;

namespace {

class HeadlessAppTest : public ::testing::Test {
protected:
    void SetUp() override { app.run(DemoLayer::createScene()); }
    DemoLayer* demo() { return app.findAs<DemoLayer>("demo"); }

    HeadlessApp app;
};

TEST_F(HeadlessAppTest, TheDemoSceneRunsTicksTapsAndLeavesThroughAFade) {
    // Ticks come in the first frame, then 1 s and 2 s later; the fourth would be due just past the
    // 3 s.
    app.advance(seconds(3));
    EXPECT_EQ(demo()->ticks(), 3) << "a first tick at once, then one a second";
    EXPECT_EQ(app.findNode("ticks")->getTag(), 3);

    const Vec2 start = app.position("box");
    EXPECT_TRUE(app.tap("demo/box"));
    app.advance(seconds(0.25));
    EXPECT_EQ(demo()->taps(), 1);
    EXPECT_EQ(app.position("box"), start + Vec2(DemoLayer::kStep, 0));

    app.key(KeyCode::Back);
    // Back only starts the fade, so the next scene's node is looked up once `settle` has seen the
    // transition through.
    app.settle();
    ASSERT_NE(app.tryFindNode("end"), nullptr);
    EXPECT_EQ(app.sceneChanges().last()->describe(), "engine::Node via Fade 0.5 s");
}

TEST_F(HeadlessAppTest, ATapOnAMissingHiddenOrMissedNodeFailsReadably) {
    // The macro passes only if the tap reports exactly one non-fatal failure with this text, so a
    // tap that went through would fail the test.
    EXPECT_NONFATAL_FAILURE(app.tap("demo/nothing"), "no node \"nothing\" below \"demo\"");
    EXPECT_NONFATAL_FAILURE(app.tap("demo/nothing"), "\"box\"");
    app.findNode("box")->setVisible(false);
    EXPECT_NONFATAL_FAILURE(app.tap("box"), "hidden");
    app.findNode("box")->setVisible(true);
    // The box itself is visible again by now, so this refusal must come from its parent being
    // hidden.
    app.findNode("demo")->setVisible(false);
    EXPECT_NONFATAL_FAILURE(app.tap("box"), "by its ancestor");
    app.findNode("demo")->setVisible(true);
    EXPECT_NONFATAL_FAILURE(app.tap("ticks"), "does not hit it");
    EXPECT_EQ(demo()->taps(), 0);
}

TEST_F(HeadlessAppTest, TapsDuringATransitionAreRefused) {
    app.key(KeyCode::Back);
    EXPECT_NONFATAL_FAILURE(app.tap("box"), "call settle() first");
}

TEST_F(HeadlessAppTest, PathsSkipUnnamedWrappersAndTheDumpShowsTheTree) {
    EXPECT_EQ(app.tryFindNode("box"), app.tryFindNode("demo/box"));
    EXPECT_EQ(app.tryFindNode("missing"), nullptr);
    const std::string dump = app.dumpScene();
    EXPECT_NE(dump.find("engine::Scene"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  engine::testing::DemoLayer \"demo\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("    engine::Node \"box\" at (100, 200) size 100x100"), std::string::npos) << dump;
}

TEST_F(HeadlessAppTest, PressReleaseAndCancelGoThroughTheDispatcher) {
    EXPECT_TRUE(app.press("box"));
    app.cancel();
    EXPECT_EQ(demo()->taps(), 0);
    EXPECT_TRUE(app.press("box"));
    app.release();
    EXPECT_EQ(demo()->taps(), 1);
    // The demo layer counts this touch as a tap although it ends 250 points from where it began.
    app.swipe({150, 250}, {400, 250});
    EXPECT_EQ(demo()->taps(), 2);
}

TEST(HeadlessAppServices, TheClockMovesWithTheVirtualTimeAndTheBackgroundKeepsCounting) {
    HeadlessApp app;
    const std::int64_t start = Clock::current().now();
    EXPECT_EQ(start, ScriptedClock::kDefaultStart);
    app.advance(seconds(2.5));
    EXPECT_EQ(Clock::current().now(), start + 2);
    app.director().stopAnimation();
    // Stopping the animation does not stop the time: 2.5 s and 10 s make 12.5, which reads as 12
    // whole seconds.
    app.advance(seconds(10));
    EXPECT_EQ(Clock::current().now(), start + 12);
    app.clock().setUtcOffset(seconds(9 * 3600));
    // An offset of 9 hours gives hour 9, so the scripted start lies in the first hour of a UTC
    // day.
    EXPECT_EQ(Clock::current().today().hour, 9);
}

TEST(HeadlessAppServices, AudioCallsAreRecorded) {
    HeadlessApp app;
    AudioEngine::instance().backend().playEffect("/res/se/tap.ogg", false, 1.f, 0.f, 1.f);
    AudioEngine::instance().backend().playMusic("/res/bgm/home.ogg", true);
    EXPECT_EQ(app.audio().effectsPlayed(), std::vector<std::string>{"tap.ogg"});
    EXPECT_EQ(app.audio().musicPlayed(), std::vector<std::string>{"home.ogg"});
    EXPECT_TRUE(AudioEngine::instance().isMusicPlaying());
}

TEST(HeadlessAppServices, HttpRequestsAreRecordedAndAnsweredInALaterFrame) {
    HeadlessApp app;
    // The rule also matches the longer URL requested below; the second request has no rule and
    // stays pending until it is answered by hand.
    app.http().whenUrl("https://example.test/api", 200, "{}");
    std::vector<HttpResponse> answers;
    HttpRequest request;
    request.url = "https://example.test/api/list";
    HttpClient::instance().send(request, [&](const HttpResponse& r) { answers.push_back(r); });
    request.url = "https://other.test/";
    HttpClient::instance().send(request, [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty()) << "handlers never run inside send()";
    app.frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].statusCode, 200);
    EXPECT_EQ(app.http().pendingCount(), 1u);
    // The answer is only queued here; the handler runs in the next frame.
    EXPECT_TRUE(app.http().answerNext(ScriptedHttpTransport::failure("timed out")));
    app.frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].succeeded);
    ASSERT_EQ(app.http().requests().size(), 2u);
    EXPECT_EQ(app.http().requests()[1].url, "https://other.test/");
}

TEST(HeadlessAppServices, ScriptedRandomAnswersFromItsScriptThenLikeRand48) {
    HeadlessApp app;
    auto scripted = std::make_unique<ScriptedRandomSource>();
    // Taken before the move: the pointer changes hands but the object stays where it is, so
    // `source` can be used until the previous source is put back.
    ScriptedRandomSource& source = *scripted;
    auto previous = Rand48::install(std::move(scripted));
    source.queueInts({7, 99});
    // Seeding leaves the queued numbers in place: 7 and 99 go first, and then the numbers match a
    // `Rand48` seeded with 42.
    source.seed(42);
    EXPECT_EQ(Rand48::current().nextInt(), 7);
    EXPECT_EQ(Rand48::current().nextInt(), 99);
    Rand48 reference;
    reference.seed(42);
    EXPECT_EQ(Rand48::current().nextInt(), reference.nextInt());
    EXPECT_EQ(source.seeds(), std::vector<std::int64_t>{42});
    // The current source is global, so leaving the scripted one installed would carry over into
    // later tests.
    Rand48::install(std::move(previous));
}

TEST(HeadlessAppServices, TheSettingsStoreLivesInATemporaryFolder) {
    std::filesystem::path folder;
    {
        // The inner block ends the app's life, which is what removes the folder; the path is
        // copied out to be checked afterwards.
        HeadlessApp app;
        folder = app.writableFolder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(SettingsStore::instance().isOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(LogRecorder, CollectsLinesWhileAlive) {
    LogRecorder recorder;
    HeadlessApp app;
    app.director().replaceScene(nullptr);
    EXPECT_TRUE(recorder.contains("replaceScene with no scene", LogLevel::Error));
}

}  // namespace
