// What play costs, on the shipped resources: the returning player's home, whose only motion is the
// tutorial hand, redraws only around the hand, and a story event's page waiting for a tap only around
// its bobbing mark; and a talk room's sheet and picture, the largest the game has, go once the player
// has left the room for other screens.

#include <gtest/gtest.h>

#include <optional>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "events/EventScene.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tabs/TabTalks.h"
#include "tests/core/SceneTestKit.h"

namespace {

constexpr const char* kTalkSheet = "res/image_plists/limeTalk_Duzave.plist";
constexpr const char* kTalkPicture = "res/image_plists/limeTalk_Duzave.png";
constexpr int kWatchedFrames = 60;
// The hand and what it passes over: a few hundredths of the screen at most.
constexpr float kMaxShareOfScreen = 0.05f;
// Long enough for the event's entry and its first line to be typed out.
constexpr double kFirstLineSeconds = 6.0;

class PlayCostRoadsTest : public scenetest::SceneTest {
protected:
    // A returning player; the heart tutorial still to do unless `heartTutorialDone`.
    static void returningPlayer(bool heartTutorialDone) {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        store().setString("user_name", "さとる");
        store().setBool("tutorialWakeUp", true);
        store().setBool("tutorialHowToUseHeart", heartTutorialDone);
        store().flush();
    }

    // Watches a screen whose only motion is one small element: most frames draw, each in part and small.
    void expectOnlySmallRedraws() {
        const engine::Size visible = app().director().getVisibleSize();
        const float screen = visible.width * visible.height;
        int drawn = 0;
        for (int frame = 0; frame < kWatchedFrames; ++frame) {
            const auto before = app().director().getDrawnFrameCount();
            app().frames(1);
            if (app().director().getDrawnFrameCount() == before) continue;
            ++drawn;
            const std::optional<engine::Rect> damage = app().director().getLastDamage();
            ASSERT_TRUE(damage.has_value()) << "frame " << frame << " was drawn whole";
            EXPECT_LE(damage->size.width * damage->size.height, screen * kMaxShareOfScreen) << "frame " << frame;
        }
        EXPECT_GT(drawn, kWatchedFrames / 2) << "the element moves";
    }
};

TEST_F(PlayCostRoadsTest, TheHomeWithTheTutorialHandRedrawsOnlyAroundTheHand) {
    returningPlayer(false);
    app().director().setDrawOnChange(true);
    ASSERT_NE(show<TabFriends>(Common::kSceneFriends), nullptr);
    expectOnlySmallRedraws();
}

TEST_F(PlayCostRoadsTest, AStoryEventWaitingForATapRedrawsOnlyAroundItsMark) {
    returningPlayer(true);
    // What the talk room writes before it opens the first event of かすみ's first episode.
    store().setInt("nowTalkCharaId", 0);
    store().setString("partSelectDuzave", "Part1");
    store().setInt("eventTalkNumDuzave", 1);
    store().setInt("eventPlayPartNumberDuzave", 0);
    store().setInt("talkNowEpisodeNum_Duzave", 1);
    app().director().setDrawOnChange(true);
    ASSERT_NE(show<EventScene>(Common::kSceneEvent), nullptr);
    app().advance(engine::seconds(kFirstLineSeconds));
    expectOnlySmallRedraws();
}

TEST_F(PlayCostRoadsTest, ATalkRoomsSheetAndPictureGoOnceThePlayerHasLeftIt) {
    returningPlayer(true);
    show<TabFriends>(Common::kSceneFriends);
    store().setInt("nowTalkCharaId", 0);
    show<LimeTalk>(Common::kSceneLimeTalk);
    ASSERT_TRUE(engine::TextureCache::instance().contains(kTalkPicture));
    show<TabTalks>(Common::kSceneTalks);
    show<TabFriends>(Common::kSceneFriends);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(kTalkSheet));
    EXPECT_FALSE(engine::TextureCache::instance().contains(kTalkPicture))
        << "the pictures kept for a way back are those asked for since";
}

}  // namespace
