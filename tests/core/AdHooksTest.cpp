// The scene base's ad hooks: the interstitial roll of the tabs, the idle rectangle ad and the
// rewarded-video freeze and music restore.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "core/Common.h"
#include "core/Sounds.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tabs/TabTalks.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

// The rectangle popup is recognised by this local z-order alone, so the value has to match the
// depth the scene base gives it.
constexpr int kRectangleDepth = 10000;

// Counts recorded bridge calls by exact name, whatever their arguments were.
int countCalls(const std::string& name) {
    const auto names = BridgeRecord::names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Without a value nothing is written, which gives the case of a missing entry; 0 does write an
// entry and means something else. The frequency is stored as text: 100 gives {"status": 200, "3":
// [{"ad_network_id": "1", "frequency": "100"}]}.
void setInterstitialFrequency(std::optional<int> frequency) {
    if (!frequency) return;
    nlohmann::json answer = {{"status", 200}};
    answer["3"] = nlohmann::json::array({{{"ad_network_id", "1"}, {"frequency", std::to_string(*frequency)}}});
    Lumbra::setJsonData(answer);
}

class AdHooksTest : public scenetest::SceneTest {
protected:
    // A returning player: the first launch is done.
    AdHooksTest() { store().setBool("tutorialWakeUp", true); }

    // Searches only the layer's direct children and gives null while no popup is up. The layer
    // keeps ownership, so the pointer must not be used after the popup closes.
    engine::Node* rectanglePopup() {
        for (const auto& child : runningLayer()->getChildren()) {
            if (child->getLocalZOrder() == kRectangleDepth) return child.get();
        }
        return nullptr;
    }
};

struct RollCase {
    const char* name;
    std::optional<int> frequency;  // none: the entry is missing
    int roll;                      // 1 to 100
    bool shows;
};

// Runs the same scene once per row of the table below, with the random numbers queued so that the
// roll is fixed.
class InterstitialRollTest : public AdHooksTest, public ::testing::WithParamInterface<RollCase> {};

// For a roll of 5 the queued number is 104, and 104 % 100 + 1 is 5 again; the added 100 makes the
// remainder matter. The queued 3 gives (3 & 3) + 2 = 5 tenths, the longest delay. The checks at
// 0.45 s and 0.55 s therefore lie on either side of it.
TEST_P(InterstitialRollTest, ShowsWhenTheRollIsWithinTheChance) {
    setInterstitialFrequency(GetParam().frequency);
    // The roll is lrand48 % 100 + 1; the delay after it (lrand48 & 3) + 2 tenths.
    random().queueInts({GetParam().roll - 1 + 100, 3});
    show<TabFriends>(Common::kSceneFriends);
    app().advance(engine::seconds(0.45));
    EXPECT_EQ(countCalls("showIntersAd"), 0) << "waits 0.5 s first";
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(countCalls("showIntersAd"), GetParam().shows ? 1 : 0);
}

// The rows sit on the edges of the chance, which includes its upper end: with 5 percent a roll of
// 5 shows and 6 does not, with 1 percent 1 shows and 2 does not. A frequency of 0 counts as 5
// percent, while a missing entry shows nothing even on the lowest roll.
INSTANTIATE_TEST_SUITE_P(Chances, InterstitialRollTest,
                         ::testing::Values(RollCase{"MissingEntryNever", std::nullopt, 1, false},
                                           RollCase{"ZeroMeansFivePercentIn", 0, 5, true},
                                           RollCase{"ZeroMeansFivePercentOut", 0, 6, false},
                                           RollCase{"HundredAlways", 100, 100, true}, RollCase{"OneIn", 1, 1, true},
                                           RollCase{"OneOut", 1, 2, false}),
                         testnames::ByName());

// At 100 percent any roll would show the ad, and one second is longer than the longest delay of
// 0.5 s, so a count of zero means that this scene does not roll.
TEST_F(AdHooksTest, TalkRoomNeverRolls) {
    setInterstitialFrequency(100);
    show<LimeTalk>(Common::kSceneLimeTalk);
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(countCalls("showIntersAd"), 0);
}

// The friends tab rolls 1 and would show its ad after 0.5 s, but it is left at once. The talks tab
// has no queued numbers and needs none, as 100 percent accepts any roll and its delay ends within
// the second. A delayed call that survived its scene would make the count 2.
TEST_F(AdHooksTest, LeavingBeforeTheDelayDropsTheInterstitial) {
    setInterstitialFrequency(100);
    random().queueInts({0, 3});
    show<TabFriends>(Common::kSceneFriends);
    show<TabTalks>(Common::kSceneTalks);
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(countCalls("showIntersAd"), 1) << "only the talks tab's own roll";
}

// The idle count is kept in the settings store in whole seconds, so 89.5 s read as 89. While the
// popup is up the timer is unscheduled, which is why five more seconds leave the count at 90.
// Closing the popup schedules it again.
TEST_F(AdHooksTest, IdleRectangleAppearsAfterNinetyUntouchedSeconds) {
    show<TabTalks>(Common::kSceneTalks);
    app().advance(engine::seconds(89.5));
    EXPECT_EQ(store().getInt("timeRectangleAd"), 89);
    app().touchDown({320.f, 500.f});
    app().touchUp({320.f, 500.f});
    EXPECT_EQ(store().getInt("timeRectangleAd"), 0) << "a touch restarts the count";
    EXPECT_EQ(rectanglePopup(), nullptr);

    app().advance(engine::seconds(90.0));
    ASSERT_NE(rectanglePopup(), nullptr);
    EXPECT_EQ(countCalls("loadRectangle"), 1);
    EXPECT_TRUE(manager().rectangleAdLoaded);
    EXPECT_FALSE(runningLayer()->isScheduled(Common::kRectangleAdTimer)) << "stops counting while shown";
    app().advance(engine::seconds(5.0));
    EXPECT_EQ(store().getInt("timeRectangleAd"), 90);

    // Forgets the sounds so far, so that the list below holds only what the close button played.
    app().audio().clear();
    ASSERT_TRUE(app().tap("Button_2"));
    EXPECT_EQ(rectanglePopup(), nullptr);
    EXPECT_EQ(countCalls("hideRectangle"), 1);
    EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_close.ogg"});
    EXPECT_TRUE(runningLayer()->isScheduled(Common::kRectangleAdTimer));

    // The manager's rectangleAdLoaded flag outlives the popup, so the second appearance calls
    // showRectangle and leaves the load count at 1.
    app().advance(engine::seconds(90.5));
    ASSERT_NE(rectanglePopup(), nullptr);
    EXPECT_EQ(countCalls("loadRectangle"), 1) << "loaded once per run, then only shown";
    EXPECT_EQ(countCalls("showRectangle"), 1);
}

// The ad is shown through a bridge and is not a node of the scene, so removing the popup does not
// hide it by itself. The count of 0 before the change of scene proves that the one hide call comes
// from leaving.
TEST_F(AdHooksTest, TheRectangleAdGoesWithItsScene) {
    show<TabTalks>(Common::kSceneTalks);
    app().advance(engine::seconds(90.5));
    ASSERT_NE(rectanglePopup(), nullptr);
    ASSERT_EQ(countCalls("hideRectangle"), 0);
    // Left by the back key, a banner or a tab: not by the popup's close button.
    show<TabFriends>(Common::kSceneFriends);
    EXPECT_EQ(countCalls("hideRectangle"), 1);
}

// The fixture's constructor has set the flag, so it is removed here to get the state where the key
// does not exist. 95 s would be enough for the ad if the count ran.
TEST_F(AdHooksTest, NoIdleCountBeforeTheFirstLaunchHasWrittenItsFlag) {
    // The prologue of a first launch runs before the loader writes "tutorialWakeUp".
    store().remove("tutorialWakeUp");
    show<TabTalks>(Common::kSceneTalks);
    app().advance(engine::seconds(95.0));
    EXPECT_EQ(store().getInt("timeRectangleAd"), 0);
    EXPECT_EQ(rectanglePopup(), nullptr);
}

// Here the flag exists but is false, a state apart from the absent key of the test above; both
// must hold the count at 0.
TEST_F(AdHooksTest, IdleCountWaitsForTheNameEntry) {
    store().setBool("tutorialWakeUp", false);
    show<TabTalks>(Common::kSceneTalks);
    app().advance(engine::seconds(95.0));
    EXPECT_EQ(store().getInt("timeRectangleAd"), 0);
    EXPECT_EQ(rectanglePopup(), nullptr);
}

// A bare scene on the scene base, for the scene numbers that have no scene class of their own here.
class MusicKeepingScene : public Common {
public:
    // autorelease() gives up the reference that new created, at a later point; by then the scene
    // must hold the layer, so addChild() has to follow before the pool is emptied.
    static engine::Scene* createScene() {
        auto* layer = new MusicKeepingScene();
        layer->init();
        layer->autorelease();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
};

// Counts the "movie_show" posts, the signal that a video was watched to its end and closed.
class VideoCycleTest : public AdHooksTest {
protected:
    VideoCycleTest() {
        engine::NotificationCenter::instance().addObserver(this, "movie_show", [this](engine::Ref*) { ++posts_; });
    }
    // Runs before the destructors of the base fixtures, so a post made while they take the app
    // down cannot reach posts_.
    ~VideoCycleTest() override { engine::NotificationCenter::instance().removeObserver(this, "movie_show"); }

    int posts_ = 0;
};

// The freeze lasts from startPlaying() to adClose(): finishedPlaying() alone must not lift it, as
// the video is still on screen. The post and the music come 0.3 s after the close, so 0.25 s still
// finds neither and 0.35 s finds both. The music is stopped and the record cleared first, so the
// one track listed must come from the hook.
TEST_F(VideoCycleTest, VideoFreezesTheGameAndTheMusicComesBackAfterClose) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    Sounds::stopBgm();
    app().audio().clear();
    auto& director = engine::Director::instance();

    tab->startPlaying("app", "network");
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
    tab->finishedPlaying("app");
    EXPECT_TRUE(director.isPaused());

    tab->adClose("app");
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    app().advance(engine::seconds(0.25));
    EXPECT_EQ(posts_, 0);
    EXPECT_TRUE(app().audio().musicPlayed().empty());
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(posts_, 1);
    EXPECT_EQ(app().audio().musicPlayed(), std::vector<std::string>{"bgm_home.ogg"}) << "\"before_bgm_id\" again";
}

// failedPlaying() ends the freeze by itself, with no adClose() after it. One second is well past
// the 0.3 s delay, so a post that was merely late would still be counted.
TEST_F(VideoCycleTest, FailedVideoUnfreezesBringsTheMusicBackAndPostsNothing) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    Sounds::stopBgm();
    app().audio().clear();
    tab->startPlaying("app", "network");
    tab->failedPlaying("app");
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(posts_, 0) << "nothing was watched";
    EXPECT_EQ(app().audio().musicPlayed(), std::vector<std::string>{"bgm_home.ogg"});
}

// Goes through the whole cycle with null for each text. The hooks must not build a string from
// them unchecked, and the freeze, the release and the post must come out as with real texts.
TEST_F(VideoCycleTest, NullTextsFromTheAdKitStillFreezeAndResume) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    tab->prepareSuccess(nullptr);
    tab->startPlaying(nullptr, nullptr);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    tab->finishedPlaying(nullptr);
    tab->adClose(nullptr);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    app().advance(engine::seconds(0.35));
    EXPECT_EQ(posts_, 1);
}

// The scene changes 0.1 s after the close, inside the 0.3 s delay. The post belongs to the scene
// that was left and is dropped with it, but the music must return or the game would stay silent.
// The music is stopped after adClose(), so the track listed was started later than that.
TEST_F(VideoCycleTest, LeavingWithinPointThreeSecondsDropsTheEndedVideoCallButNotTheMusic) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    tab->startPlaying("app", "network");
    tab->adClose("app");
    Sounds::stopBgm();
    app().audio().clear();
    app().advance(engine::seconds(0.1));
    // Into a scene that keeps the music it finds (the story event does), so only the hook brings it.
    show<MusicKeepingScene>(Common::kSceneEvent);
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(posts_, 0);
    EXPECT_EQ(app().audio().musicPlayed(), std::vector<std::string>{"bgm_home.ogg"})
        << "the music comes back all the same";
}

// At 0.5 s the delayed call has already restored the music, and the scene is left only then. This
// guards against a second restore on leaving, the path that the test above relies on. The friends
// tab must not start the track again either, or the list would hold two entries.
TEST_F(VideoCycleTest, TheMusicComesBackOnceWhenTheSceneStays) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    tab->startPlaying("app", "network");
    Sounds::stopBgm();
    app().audio().clear();
    tab->adClose("app");
    app().advance(engine::seconds(0.5));
    show<TabFriends>(Common::kSceneFriends);
    app().advance(engine::seconds(0.5));
    EXPECT_EQ(posts_, 1);
    EXPECT_EQ(app().audio().musicPlayed().size(), 1u) << "leaving after the call restores nothing more";
}

}  // namespace
