// The two roads from the launch to the home tab, end to end on the shipped resources: a first launch
// through the prologue, the loader and the name entry; a returning player through the loader alone;
// and a first launch cut short, which starts over.

#include <cmath>
#include <string>
#include <vector>

#include "core/AndroidSplashScene.h"
#include "core/AppDelegate.h"
#include "core/LaunchData.h"
#include "core/Opening.h"
#include "core/WakeApp.h"
#include "core/WakeupInputName.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextInput.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/core/StartupTestKit.h"

namespace {

using startuptest::ShippedGame;

// Plays the game's start on the virtual clock and checks which layer runs, what the store and the
// manager hold, and by which scene changes it got there. Each ShippedGame stands for one process;
// two of them on one data folder make a second launch read what the first left, so the earlier one
// ends with its block before the later one is made. The fixture's helpers cover the stretches that
// the roads share, and the recorded changes are turned into text so that a whole road is compared
// as one list. Two parameterised suites check the waits and the choice of splash picture.
std::vector<std::string> describedChanges(engine::testing::HeadlessApp& app) {
    std::vector<std::string> described;
    for (const auto& entry : app.sceneChanges().entries()) described.push_back(entry.describe());
    return described;
}

class StartupRoadsTest : public startuptest::StartupTest {
protected:
    // A failed ASSERT in here returns from this helper only; the calling test goes on and meets
    // the failure at its next check.
    static void launch(ShippedGame& game, AppDelegate& delegate) {
        ASSERT_TRUE(game.app().launch(delegate));
        ASSERT_NE(game.layer<AndroidSplashScene>(), nullptr) << "the launch runs the splash first";
        game.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));
    }

    // From the prologue's first frame to the name entry.
    static void throughPrologueAndLoader(ShippedGame& game) {
        startuptest::playPrologue(game.app());
        // Opening hands over to WakeApp with a 0.4 s fade, which has to finish before the running
        // layer is asked for.
        game.app().settle();
        ASSERT_NE(game.layer<WakeApp>(), nullptr);
        // The loader reads the data only after this delay, then goes on to the name entry as long
        // as "tutorialWakeUp" is not set.
        game.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
        ASSERT_NE(game.layer<WakeupInputName>(), nullptr);
    }
};

TEST_F(StartupRoadsTest, AFirstLaunchGoesThroughThePrologueLoaderAndNameEntryToTheFriendsTab) {
    ShippedGame game(dataFolder());
    AppDelegate delegate;
    launch(game, delegate);

    ASSERT_NE(game.layer<Opening>(), nullptr);
    EXPECT_EQ(manager().currentScene, Common::kScenePrologue);
    EXPECT_FALSE(coretest::CoreTest::workingExists("saveDuzaveLimeLog.plist"))
        << "the save files are written by the loader, after the prologue";

    throughPrologueAndLoader(game);
    EXPECT_EQ(manager().currentScene, Common::kSceneNameEntry);
    EXPECT_TRUE(coretest::CoreTest::workingExists("saveDuzaveLimeLog.plist"));
    EXPECT_TRUE(store().getBool("characterUnlock_Duzave", false));
    EXPECT_FALSE(manager().settingMap.get("limeTalkList").asMap().empty());
    // The preset name is stored before the player has touched anything, so a name alone does not
    // show that the first launch was completed.
    EXPECT_EQ(store().getString("user_name"), WakeupInputName::kDefaultName);
    EXPECT_FALSE(store().getBool("tutorialWakeUp", false)) << "only the accepted name completes the first launch";

    // OK without touching the field confirms the preset name.
    game.app().tap("btnSet");
    // Lets the 0.5 s fade to the friends tab run out.
    game.app().settle();
    ASSERT_NE(game.layer<TabFriends>(), nullptr);
    EXPECT_EQ(manager().currentScene, Common::kSceneFriends);
    EXPECT_TRUE(store().getBool("tutorialWakeUp", false));
    // Comparing the whole list also rules out an extra scene between the expected ones.
    EXPECT_EQ(describedChanges(game.app()),
              (std::vector<std::string>{"AndroidSplashScene directly", "Opening directly", "WakeApp via Fade 0.4 s",
                                        "WakeupInputName directly", "TabFriends via Fade 0.5 s"}));
}

TEST_F(StartupRoadsTest, AReturningPlayerGoesFromTheSplashThroughTheLoaderToTheFriendsTab) {
    {
        // Stands for an earlier, completed launch: the values are set directly instead of playing
        // the prologue.
        ShippedGame earlier(dataFolder());
        LaunchData::initialiseFirstLaunch();
        store().setBool("tutorialWakeUp", true);
        // Set after initialiseFirstLaunch, which would put the preset name in its place.
        store().setString("user_name", "さとる");
        // Comes before the block ends, because the next process can read only what has reached the
        // data folder.
        earlier.app().enterBackground();
    }
    ShippedGame game(dataFolder());
    AppDelegate delegate;
    launch(game, delegate);
    ASSERT_NE(game.layer<WakeApp>(), nullptr);
    EXPECT_EQ(manager().currentScene, Common::kSceneLoader);
    EXPECT_TRUE(manager().settingMap.empty()) << "the loader reads the data after half a second";

    game.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
    ASSERT_NE(game.layer<TabFriends>(), nullptr);
    EXPECT_EQ(manager().currentScene, Common::kSceneFriends);
    EXPECT_FALSE(manager().settingMap.get("limeTalkList").asMap().empty());
    EXPECT_EQ(store().getString("user_name"), "さとる") << "a returning player keeps the name";
    // Neither Opening nor WakeupInputName appears, and no change uses a fade, unlike on the first
    // road.
    EXPECT_EQ(describedChanges(game.app()),
              (std::vector<std::string>{"AndroidSplashScene directly", "WakeApp directly", "TabFriends directly"}));
}

TEST_F(StartupRoadsTest, AFirstLaunchEndedInTheNameEntryStartsOverWithThePresetName) {
    {
        ShippedGame first(dataFolder());
        AppDelegate delegate;
        launch(first, delegate);
        throughPrologueAndLoader(first);
        // A name accepted in the field but never confirmed with OK.
        first.app().tap("nameEditBox");
        engine::TextInput::instance().insertText("さとる");
        // Return stores the typed name at once, while "tutorialWakeUp" waits for the OK button.
        engine::TextInput::instance().returnPressed();
        EXPECT_EQ(store().getString("user_name"), "さとる");
        EXPECT_FALSE(store().getBool("tutorialWakeUp", false));
        first.app().enterBackground();
    }
    ShippedGame second(dataFolder());
    AppDelegate delegate;
    launch(second, delegate);
    // The flag decides the road, not the name: the stored name does not spare the player the
    // prologue.
    ASSERT_NE(second.layer<Opening>(), nullptr) << "the prologue again";
    throughPrologueAndLoader(second);
    // The loader prepares a first launch again and so overwrites the name saved by the first
    // process.
    EXPECT_EQ(store().getString("user_name"), WakeupInputName::kDefaultName);
    EXPECT_FALSE(store().getBool("tutorialWakeUp", false));
}

// The splash's and the loader's waits, each against the scene change it ends with.
struct WaitCase {
    const char* what;
    // A function instead of a scene, because the parameters are made before any test has its app;
    // the scene is created once the game exists.
    engine::Scene* (*createScene)();
    double seconds;
    // The expected change as describe() words it, so the kind of transition is checked together
    // with the scene.
    const char* nextScene;
};

class StartupWaitTest : public startuptest::StartupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StartupWaitTest, EndsOnTime) {
    ShippedGame game(dataFolder());
    manager().currentScene = Common::kSceneLoader;
    game.app().run(GetParam().createScene());
    // Running the first scene may itself be recorded, so changes are counted from here and not
    // from zero.
    const std::size_t changesBefore = game.app().sceneChanges().entries().size();
    // The slack is three frames, 0.05 s: the splash must still stand at 1.95 s and have changed by
    // 2.05 s, the loader at 0.45 s and 0.55 s.
    game.app().advance(engine::seconds(GetParam().seconds - startuptest::kSlackSeconds));
    EXPECT_EQ(game.app().sceneChanges().entries().size(), changesBefore) << "too early";
    game.app().advance(engine::seconds(2 * startuptest::kSlackSeconds));
    ASSERT_EQ(game.app().sceneChanges().entries().size(), changesBefore + 1);
    EXPECT_EQ(game.app().sceneChanges().last()->describe(), GetParam().nextScene);
}

// With an empty data folder both cases follow the first launch: the splash leads to the prologue,
// the loader to the name entry.
INSTANTIATE_TEST_SUITE_P(Waits, StartupWaitTest,
                         ::testing::Values(WaitCase{"splash", AndroidSplashScene::createScene, 2.0, "Opening directly"},
                                           WaitCase{"loader", WakeApp::createScene, 0.5, "WakeupInputName directly"}),
                         [](const auto& info) { return testnames::sanitized(info.param.what); });

struct SplashCase {
    float windowHeight;
    const char* picture;
};

class SplashPictureTest : public startuptest::StartupTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashPictureTest, DependsOnTheWindowHeight) {
    ShippedGame game(dataFolder(), {engine::Director::kDefaultDesignSize.width, GetParam().windowHeight});
    AppDelegate delegate;
    ASSERT_TRUE(game.app().launch(delegate));
    auto* picture = game.app().findAs<engine::Sprite>("splashPicture");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getSpriteFrame(), nullptr);
    ASSERT_NE(picture->getSpriteFrame()->getTexture(), nullptr);
    EXPECT_EQ(picture->getSpriteFrame()->getTexture()->getName(), GetParam().picture);
    // Heights are counted from the bottom, so the top edge of the window is its full height.
    EXPECT_EQ(picture->getPosition().y, GetParam().windowHeight) << "hung from the top-left corner";
}

// 1135.8 still takes the 1136 picture and 1135.0 does not, so the limit lies between them. The
// names use ten times the height: 1136.0 and 1135.8 would both round to 1136, but test names must
// be unique, and 11360 and 11358 are.
INSTANTIATE_TEST_SUITE_P(
    Heights, SplashPictureTest,
    ::testing::Values(SplashCase{1136.0f, "splash_1136_h.png"}, SplashCase{1400.0f, "splash_1136_h.png"},
                      SplashCase{1135.8f, "splash_1136_h.png"}, SplashCase{1135.0f, "splash_h960_h.png"}),
    [](const auto& info) { return "Height" + std::to_string(std::lround(info.param.windowHeight * 10.0f)); });

}  // namespace
