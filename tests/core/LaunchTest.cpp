// The whole start-up headlessly, on the shipped resources: launch through the delegate to the splash,
// the first-launch state written when the loader step runs, and a second launch reading it back.

#include "core/AndroidSplashScene.h"
#include "core/AppDelegate.h"
#include "core/Common.h"
#include "core/WakeApp.h"
#include "engine/scene/Director.h"
#include "tests/core/CoreTestKit.h"
#include "tests/core/StartupTestKit.h"

namespace {

// A real launch sets the search path and the font mode itself, so each process starts bare.
using Launch = startuptest::ShippedProcess;
using LaunchTest = startuptest::StartupTest;

TEST_F(LaunchTest, AFreshDataFolderRunsTheFirstLaunchAndTheSecondLaunchReadsItBack) {
    {
        Launch first(dataFolder());
        AppDelegate delegate;
        ASSERT_TRUE(first.app().launch(delegate));

        ASSERT_NE(first.layer<AndroidSplashScene>(), nullptr) << "the launch runs the splash first";
        EXPECT_EQ(manager().currentScene, 0);
        EXPECT_EQ(manager().fontMode, 1);
        EXPECT_EQ(first.app().director().getView()->getTitle(), "Mivane");
        const engine::DataMap refreshed = coretest::CoreTest::working("setting.plist");
        EXPECT_TRUE(refreshed.contains("faceList"));
        EXPECT_FALSE(refreshed.contains("limeTalkList")) << "before the loader only the five entries are there";

        first.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));

        EXPECT_EQ(manager().currentScene, 1) << "a first launch goes to the prologue";
        // The prologue's end opens the loader, whose step writes the first-launch state.
        first.app().run(WakeApp::createScene());
        first.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
        EXPECT_TRUE(store().getBool("characterUnlock_Duzave", false));
        EXPECT_FALSE(store().getBool("characterUnlock_Misaki", true));
        EXPECT_EQ(store().getInt("characterHeartGauge_Duzave", 0), 2);
        EXPECT_EQ(store().getInt("heartGaugeNum", 0), 8);
        EXPECT_FALSE(manager().settingMap.get("limeTalkList").get("Duzave").asList().empty());
        EXPECT_TRUE(coretest::CoreTest::workingExists("saveDuzaveLimeLog.plist"));
        EXPECT_TRUE(coretest::CoreTest::workingExists("SnsShareText.plist"));
        // The name entry completes the first launch.
        store().setBool("tutorialWakeUp", true);
        store().setString("user_name", "さとる");
        first.app().enterBackground();
    }
    {
        Launch second(dataFolder());
        EXPECT_TRUE(manager().settingMap.empty());
        AppDelegate delegate;
        ASSERT_TRUE(second.app().launch(delegate));
        second.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));

        EXPECT_EQ(manager().currentScene, 0) << "a returning player goes to the loader";
        second.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
        EXPECT_EQ(store().getString("user_name"), "さとる");
        EXPECT_TRUE(store().getBool("characterUnlock_Duzave", false));
        EXPECT_EQ(manager().settingMap.get("limeTalkList"),
                  coretest::CoreTest::working("setting.plist").get("limeTalkList"));
        EXPECT_FALSE(manager().saveListMap.get("clearList").asMap().empty());
    }
}

}  // namespace
