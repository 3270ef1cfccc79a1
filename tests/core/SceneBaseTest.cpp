// The scene base: the swipe back and the back key, the clocks and the music each scene starts, the
// unlock of Misaki, touch particles, and what a scene registers and drops again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/ADFMovieReward.h"
#include "bridges/AdManager.h"
#include "core/Common.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/KeyCode.h"
#include "engine/scene/NotificationCenter.h"
#include "lime/LimeTalk.h"
#include "tabs/Gallery.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tabs/TabMypage.h"
#include "tabs/TabQuests.h"
#include "tabs/TabTalks.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

// Character ids as the manager and the "nowTalkCharaId" setting hold them.
// GameManager::kNoCharacter takes their place once no talk room is open.
constexpr int kMisaki = 1;
constexpr int kItsuki = 2;
// With the offsets used below the finger ends between x = -100 and x = 500 and between y = 251 and
// y = 750. Moving this point shifts the end points but not the distances under test.
const engine::Vec2 kSwipeStart{200.f, 500.f};

class SceneBaseTest : public scenetest::SceneTest {
protected:
    // Names the open heroine in the manager and in the store before the scene is created. The
    // tests read the two separately afterwards, because the swipe clears both while the back key
    // clears just the manager's. The result is null when the running layer is no Common.
    Common* showTalkRoomOf(int characterId) {
        manager().talkCharacterId = characterId;
        store().setInt("nowTalkCharaId", characterId);
        return show<LimeTalk>(Common::kSceneLimeTalk);
    }

    // Sends one move halfway and lifts the finger at the full offset: dx 156 and dy 249 give a
    // move to (278, 624.5) and an up at (356, 749). A negative dy moves down. settle() lets a
    // scene change started by the swipe finish before the caller looks at it.
    void swipeBy(float dx, float dy) {
        app().touchDown(kSwipeStart);
        app().touchMove({kSwipeStart.x + dx / 2, kSwipeStart.y + dy / 2});
        app().touchUp({kSwipeStart.x + dx, kSwipeStart.y + dy});
        app().settle();
    }
};

struct SwipeCase {
    const char* name;
    float dx;
    float dy;
    // Written to the room after it has been shown, so it replaces the unlocked state that entering
    // leaves behind.
    bool locked;
    bool leaves;
};

class SwipeBackTest : public SceneBaseTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeBackTest, LeavesTheTalkRoomOnlyPastBothThresholds) {
    const SwipeCase& c = GetParam();
    Common* room = showTalkRoomOf(kMisaki);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->navigationLocked) << "the room opens the way back once it is fully shown";
    room->navigationLocked = c.locked;
    // Drops the changes recorded while the room was entered. lastChange() then returns "" unless
    // the swipe itself starts one.
    app().sceneChanges().clear();

    swipeBy(c.dx, c.dy);

    if (c.leaves) {
        EXPECT_EQ(lastChange(), "TabTalks via SlideInFromLeft 0.3 s");
        // Leaving by swipe clears the heroine in memory and in the settings; a swipe that stays
        // must leave both alone.
        EXPECT_EQ(manager().talkCharacterId, GameManager::kNoCharacter);
        EXPECT_EQ(store().getInt("nowTalkCharaId"), GameManager::kNoCharacter);
    } else {
        EXPECT_EQ(lastChange(), "");
        EXPECT_EQ(manager().talkCharacterId, kMisaki);
        EXPECT_EQ(store().getInt("nowTalkCharaId"), kMisaki);
    }
}

// The rows sit on either side of each limit: 155 to the right is too short and 156 is enough, a
// vertical drift of 249 passes in both directions and 250 does not. The leftward row is long
// enough in size, so it fails if the sign of dx is ignored. The locked row is a valid swipe that
// the lock alone holds back.
INSTANTIATE_TEST_SUITE_P(Thresholds, SwipeBackTest,
                         ::testing::Values(SwipeCase{"Exactly155Right", 155.f, 0.f, false, false},
                                           SwipeCase{"Just156Right", 156.f, 249.f, false, true},
                                           SwipeCase{"Just156RightDown", 156.f, -249.f, false, true},
                                           SwipeCase{"Exactly250Vertical", 156.f, 250.f, false, false},
                                           SwipeCase{"Leftwards", -300.f, 0.f, false, false},
                                           SwipeCase{"LockedBeforeTheRoomIsShown", 300.f, 0.f, true, false}),
                         testnames::ByName());

// The same 300 to the right would leave the talk room. The gallery does have a way back, but by
// the back key and not by a swipe.
TEST_F(SceneBaseTest, SwipeOutsideTheTalkRoomGoesNowhere) {
    show<Gallery>(Common::kSceneGallery);
    app().sceneChanges().clear();
    swipeBy(300.f, 0.f);
    EXPECT_EQ(lastChange(), "");
}

struct BackKeyCase {
    const char* name;
    // A function pointer, so one table can hold the factories of different scene classes.
    engine::Scene* (*createScene)();
    int scene;
    const char* expected;  // "" stays
};

class BackKeyTest : public SceneBaseTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Repeats the steps of show<T>() by hand, because the scene comes from the table at run time and
// cannot be a template argument.
TEST_P(BackKeyTest, LeadsBackFromTheSideScenesOnly) {
    store().setInt("nowTalkCharaId", kItsuki);
    manager().talkCharacterId = kItsuki;
    // Has to come before createScene(), since the base already looks at the scene number while it
    // is being constructed.
    manager().currentScene = GetParam().scene;
    app().run(GetParam().createScene());
    app().settle();
    app().sceneChanges().clear();

    // Enter goes first, while the scene is still in place. Were it sent after Back, the talk room
    // and the gallery would already be gone.
    app().key(engine::KeyCode::Enter);
    app().settle();
    EXPECT_EQ(lastChange(), "") << "only the back key counts";

    app().key(engine::KeyCode::Back);
    app().settle();
    EXPECT_EQ(lastChange(), GetParam().expected);
    // The back key never writes the stored heroine, unlike the swipe and the return button.
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kItsuki);
}

// Two scenes have a target: the talk room returns to the talks tab and the gallery to the my page
// tab. The tabs and the plain base expect "", which means that no change was recorded.
INSTANTIATE_TEST_SUITE_P(
    EachScene, BackKeyTest,
    ::testing::Values(
        BackKeyCase{"TalkRoom", LimeTalk::createScene, 8, "TabTalks via SlideInFromLeft 0.3 s"},
        BackKeyCase{"Gallery", Gallery::createScene, 10, "TabMypage via SlideInFromLeft 0.3 s"},
        BackKeyCase{"Friends", TabFriends::createScene, 3, ""}, BackKeyCase{"Talks", TabTalks::createScene, 4, ""},
        BackKeyCase{"Items", TabItems::createScene, 5, ""}, BackKeyCase{"Quests", TabQuests::createScene, 6, ""},
        BackKeyCase{"Mypage", TabMypage::createScene, 7, ""}, BackKeyCase{"PlainBase", Common::createScene, 2, ""}),
    testnames::ByName());

TEST_F(SceneBaseTest, BackKeyInTheTalkRoomForgetsTheOpenHeroine) {
    showTalkRoomOf(kMisaki);
    app().key(engine::KeyCode::Back);
    app().settle();
    EXPECT_EQ(manager().talkCharacterId, GameManager::kNoCharacter);
    // The stored id stays at Misaki although the manager has forgotten her, so the two disagree
    // after the back key. Code that reads the setting must not take it as proof of an open room.
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kMisaki);
}

TEST_F(SceneBaseTest, BackKeyWaitsUntilTheRoomIsFullyShown) {
    Common* room = showTalkRoomOf(kMisaki);
    // The room has already unlocked itself by now; setting the flag again recreates the state
    // during its entry.
    room->navigationLocked = true;
    app().sceneChanges().clear();
    app().key(engine::KeyCode::Back);
    app().settle();
    EXPECT_EQ(lastChange(), "");
}

// Which scene numbers start the LIME and heart clocks on entry and the home music on construction.
struct ClockCase {
    const char* name;
    int scene;
    bool bgmOn;
    bool clocks;
    bool music;
};

class SceneStartTest : public SceneBaseTest, public ::testing::WithParamInterface<ClockCase> {};

// Every row shows a plain Common and changes just the scene number and the music setting, so the
// outcome depends on these and not on a subclass.
TEST_P(SceneStartTest, StartsClocksAndMusicByScene) {
    const ClockCase& c = GetParam();
    // Must be stored before show(), because the home music starts during construction.
    store().setBool("bgm_on", c.bgmOn);
    Common* layer = show<Common>(c.scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->isScheduled(Common::kLimeTimer), c.clocks);
    EXPECT_EQ(layer->isScheduled(Common::kHeartTimeTimer), c.clocks);
    // Compares the whole list of played music, so starting the track twice fails as well.
    EXPECT_EQ(app().audio().musicPlayed(),
              c.music ? std::vector<std::string>{"bgm_home.ogg"} : std::vector<std::string>{});
    EXPECT_TRUE(layer->isScheduled(Common::kRectangleAdTimer)) << "every scene counts the idle seconds";
}

// Clocks and music follow different rules: scene 2 has music without clocks, scene 9 clocks
// without music, scenes 0 and 1 neither. The last row repeats scene 3 with the music off and shows
// that the clocks run regardless.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneStartTest,
    ::testing::Values(ClockCase{"Loader", 0, true, false, false}, ClockCase{"Prologue", 1, true, false, false},
                      ClockCase{"NameEntry", 2, true, false, true}, ClockCase{"FriendsTab", 3, true, true, true},
                      ClockCase{"TalkRoom", 8, true, true, true}, ClockCase{"StoryEvent", 9, true, true, false},
                      ClockCase{"Gallery", 10, true, true, true}, ClockCase{"MusicSwitchedOff", 3, false, true, false}),
    testnames::ByName());

TEST_F(SceneBaseTest, LimeClockTicksEverySecondFromPointEightOn) {
    // An empty gauge below its limit of 8 leaves hearts to recover, so the countdown from 5 has a
    // reason to run.
    store().setInt("heartGaugeNum", 0);
    store().setInt("nowHeartLimit", 8);
    store().setInt("heartGaugeRecoveryTime", 5);
    show<Common>(Common::kSceneGallery);
    // The checks fall at about 0.7, 0.9 and 1.9 s, on either side of the ticks at 0.8 and 1.8 s,
    // which take the countdown from 5 to 4 and then to 3.
    app().advance(engine::seconds(0.7));
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 5);
    app().advance(engine::seconds(0.2));
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 4);
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 3);
}

TEST_F(SceneBaseTest, MisakiUnlocksAtTheFifthAnswerToDuzave) {
    store().setInt("limePlayerSendNum_Duzave", 4);
    show<Common>(Common::kSceneGallery);
    EXPECT_FALSE(store().getBool("characterUnlock_Misaki"));

    // Raising the count is followed by a second show(), so the base meets the new value on a fresh
    // scene; 4 answers left her locked and 5 unlock her.
    store().setInt("limePlayerSendNum_Duzave", 5);
    show<Common>(Common::kSceneGallery);
    EXPECT_TRUE(store().getBool("characterUnlock_Misaki"));
}

TEST_F(SceneBaseTest, TouchesSparkleExceptInThePrologue) {
    // Looks up the running layer on each call, so the same lambda still works after the switch to
    // the prologue. It counts direct children only and checks the draw order of each particle
    // system it meets.
    auto particles = [this] {
        int count = 0;
        for (const auto& child : runningLayer()->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(child.get())) {
                EXPECT_EQ(child->getLocalZOrder(), 99999);
                ++count;
            }
        }
        return count;
    };
    show<Common>(Common::kSceneNameEntry);
    app().touchDown({100.f, 100.f});
    EXPECT_EQ(particles(), 4);
    app().touchUp({100.f, 100.f});
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(particles(), 0) << "each removes itself after its short life";

    show<Common>(Common::kScenePrologue);
    app().touchDown({100.f, 100.f});
    EXPECT_EQ(particles(), 0);
    app().touchUp({100.f, 100.f});
}

TEST_F(SceneBaseTest, PlayerNameComesFromTheSettings) {
    store().setString("user_name", "サトル");
    Common* layer = show<Common>(Common::kSceneGallery);
    EXPECT_EQ(layer->playerName, "サトル");
    EXPECT_NE(layer->getChildByTag(10000), nullptr) << "the base adds \"res/FooterId.csb\"";
}

TEST_F(SceneBaseTest, ALaterSceneTakesOverTheVideoKitAndTheOldOneLetsGo) {
    const std::string appId = Ads::AdManager::getVideoAppId();
    Common* first = show<Common>(Common::kSceneGallery);
    EXPECT_EQ(Adfurikun::ADFMovieReward::getDelegate(appId.c_str()), first);
    // Taken while the first scene is alive, so it already includes that scene's observers. An
    // equal count later means the second added its own and the first removed its own; a leftover
    // would make it larger.
    const std::size_t observers = engine::NotificationCenter::instance().observerCount();

    Common* second = show<Common>(Common::kSceneGallery);
    // The second scene registers while the first is still running, and the first is freed
    // afterwards. A detach that ignored who holds the slot would leave null here. Past this point
    // `first` must not be dereferenced.
    EXPECT_EQ(Adfurikun::ADFMovieReward::getDelegate(appId.c_str()), second);
    EXPECT_EQ(engine::NotificationCenter::instance().observerCount(), observers)
        << "the freed scene dropped its \"movie_show\" observer";
}

TEST_F(SceneBaseTest, FreedSceneDetachesItselfFromTheVideoKit) {
    const std::string appId = Ads::AdManager::getVideoAppId();
    {
        // The scene is created but never run, so the delegate has to be set by construction and
        // not by entry. The block's end gives up the reference, and the frames after it pass
        // before the slot is checked.
        engine::RefPtr<engine::Scene> scene(Common::createScene());
        EXPECT_NE(Adfurikun::ADFMovieReward::getDelegate(appId.c_str()), nullptr);
        app().frames();
    }
    app().frames();
    EXPECT_EQ(Adfurikun::ADFMovieReward::getDelegate(appId.c_str()), nullptr);
}

}  // namespace
