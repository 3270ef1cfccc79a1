// The developer scenes: the debug screen's wrap-arounds and the keys its start writes, the shooting
// test letting go of bullets off the screen, the sample scene, and opening them by name.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Text.h"
#include "tabs/Bullet.h"
#include "tabs/DebugScenario.h"
#include "tabs/DeveloperScenes.h"
#include "tabs/Shooting.h"
#include "tests/tabs/TabsTestKit.h"

namespace {

// Drives the developer scenes as a user would and checks what each leaves behind. The debug screen
// cases open it with showDebug, then press named buttons and compare labels, stored keys and the
// recorded scene changes. The shooting cases read the Shooting and Bullet fields directly after
// advancing the clock or a single step. The last cases go through DeveloperScenes::open and look
// at the working files, where a second opening must add what is absent without resetting what is
// there.
class DeveloperScenesTest : public tabstest::TabsTest {
protected:
    DebugScenario* showDebug() { return dynamic_cast<DebugScenario*>(show<DebugScenario>(Common::kSceneGallery)); }
    // The assertion returns from this helper alone: a failed tap skips the remaining taps here,
    // but the calling test goes on. With times 0 nothing is tapped, which the start cases use to
    // leave a value at its opening state.
    void press(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(app().tap(button));
    }
};

// One row: the buttons to tap in order with how often, then the one label to read and the text it
// must show.
struct WrapCase {
    const char* name;
    std::vector<std::pair<const char*, int>> presses;
    const char* label;
    const char* shown;
};

TEST_F(DeveloperScenesTest, EveryValueWrapsAroundItsRange) {
    for (const WrapCase& c : {
             // The screen opens on Duzave, so the first three taps walk through the other heroines
             // to Mayu and the fourth wraps back. The rows below count from the opening values in
             // the same way: love 0, episode 1, first part, turned down.
             WrapCase{"Mayu and right gives Duzave", {{"btnCharaRight", 4}}, "txtChara", "Duzave"},
             WrapCase{"Duzave and left gives Mayu", {{"btnCharaLeft", 1}}, "txtChara", "Mayu"},
             WrapCase{"love 0 and left gives 100", {{"btnLoveNumLeft", 1}}, "txtLoveNum", "親愛度100%"},
             WrapCase{"love 100 and right gives 0",
                      {{"btnLoveNumLeft", 1}, {"btnLoveNumRight", 1}},
                      "txtLoveNum",
                      "親愛度0%"},
             WrapCase{"episode 4 and right gives 1", {{"btnEpisodeNumRight", 4}}, "txtStoryNum", "1"},
             WrapCase{"episode 1 and left gives 4", {{"btnEpisodeNumLeft", 1}}, "txtStoryNum", "4"},
             WrapCase{"the ending and right gives the first part", {{"btnPartNumRight", 3}}, "txtPartNum", "前半"},
             WrapCase{
                 "the first part and left gives the ending", {{"btnPartNumLeft", 1}}, "txtPartNum", "エンディング"},
             WrapCase{"either judgement button toggles", {{"btnJudgeLeft", 1}}, "txtJudge", "OKした"},
             WrapCase{"and toggles back", {{"btnJudgeLeft", 1}, {"btnJudgeRight", 1}}, "txtJudge", "フった"},
         }) {
        SCOPED_TRACE(c.name);
        // Each row needs a new screen, because the taps count from its opening values. The row
        // before the last leaves "OKした"; on that same screen the two taps of the last row would
        // end on "OKした" again instead of "フった".
        showDebug();
        for (const auto& [button, times] : c.presses) press(button, times);
        EXPECT_EQ(app().text(c.label), c.shown);
    }
}

// The first two numbers are taps to the right, the last two the values the start must store.
// Episodes count from 1 and parts from 0, with 2 for the ending: one tap each gives episode 2,
// part 1.
struct StartCase {
    const char* name;
    int episodeRight;
    int partRight;
    int episode;
    int part;
};

TEST_F(DeveloperScenesTest, TheStartWritesTheEventsKeysAndGoesThroughTheLoadingScene) {
    // The second row taps to episode 3 and the ending, yet 4 and 2 are stored; the third taps to
    // episode 4 and leaves the first part, and the part becomes 2. So the ending is stored with
    // episode 4 and episode 4 with the ending, whichever of the two was chosen.
    for (const StartCase& c : {StartCase{"episode 2, second part", 1, 1, 2, 1},
                               StartCase{"episode 3 with the ending plays episode 4's", 2, 2, 4, 2},
                               StartCase{"episode 4 with the first part plays its ending", 3, 0, 4, 2}}) {
        SCOPED_TRACE(c.name);
        // Another line of Misaki's log must stay as it is: the event is told it has none.
        store().setInt("eventResultPos_Misaki", 5);
        DebugScenario* debug = showDebug();
        // One step from Duzave is Misaki, whose name ends or sits inside the keys read below and
        // whose id is the 1 expected in nowTalkCharaId.
        press("btnCharaRight");
        press("btnEpisodeNumRight", c.episodeRight);
        press("btnPartNumRight", c.partRight);
        // From 0 the first tap wraps to 100, the next two give 99 and 98, hence the gauge of 98.0
        // below.
        press("btnLoveNumLeft", 3);
        // A single toggle turns the opening "フった" into "OKした", which is stored as a true
        // finalJudge.
        press("btnJudgeRight");
        // The start replaces the debug screen: it is held to look at it afterwards.
        const engine::RefPtr<DebugScenario> held(debug);
        press("btnStart");
        // The start passes through another scene before the event, so the changes have to run out
        // before currentScene is compared.
        app().settle();

        // The start corrects the screen's own field too: in the second row it reads 4 although the
        // taps had left it at 3.
        EXPECT_EQ(held->debugEpisode, c.episode);
        EXPECT_EQ(store().getString("partSelectMisaki"), "Part" + std::to_string(c.episode));
        EXPECT_EQ(store().getInt("eventTalkNumMisaki"), c.episode);
        EXPECT_EQ(store().getInt("talkNowEpisodeNum_Misaki"), c.episode);
        EXPECT_EQ(store().getInt("eventPlayPartNumberMisaki"), c.part);
        EXPECT_EQ(store().getInt("nowTalkCharaId"), 1);
        // The default of -1 tells a save point written as 0 from a key that was not written at
        // all. In the first row the key is eventSavePoint_Misaki_2_1.
        EXPECT_EQ(
            store().getInt("eventSavePoint_Misaki_" + std::to_string(c.episode) + "_" + std::to_string(c.part), -1), 0);
        EXPECT_TRUE(store().getBool("finalJudgeMisaki"));
        EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeMisaki", -1.0), 98.0) << "stored as the float it is";
        EXPECT_EQ(store().getInt("eventResultPos_Misaki"), DebugScenario::kNoLogLine);
        EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
        ASSERT_FALSE(app().sceneChanges().entries().empty());
        bool viaLoading = false;
        // The whole record is searched, since the change to the loading scene is followed by the
        // one to the event and so need not be the last entry.
        for (const auto& change : app().sceneChanges().entries()) {
            viaLoading = viaLoading || change.describe() == "Loading via Fade 0.4 s";
        }
        EXPECT_TRUE(viaLoading);
    }
}

TEST_F(DeveloperScenesTest, TheDebugScreenStartsNoLimeClock) {
    showDebug();
    EXPECT_FALSE(app().runningScene()->getChildren().empty());
    DebugScenario* debug = dynamic_cast<DebugScenario*>(runningLayer());
    EXPECT_FALSE(debug->navigationLocked);
    EXPECT_FALSE(debug->isScheduled(Common::kLimeTimer));
}

TEST_F(DeveloperScenesTest, ShootingSpraysFiftyASecondAndLetsGoOfBulletsOffTheScreen) {
    auto* shooting = dynamic_cast<Shooting*>(show<Shooting>(Common::kSceneGallery));
    ASSERT_NE(shooting, nullptr);
    app().advance(engine::seconds(1.0));
    const std::size_t afterASecond = shooting->bullets.size();
    // At fifty shots a second, fifty is the ceiling; up to ten fewer are accepted.
    EXPECT_GE(afterASecond, 40u);
    EXPECT_LE(afterASecond, 50u);
    // The number of bullets held equals the number of shots only while none has been let go, so
    // the angle is compared here and not after the long run below.
    EXPECT_NEAR(shooting->shotAngle, static_cast<float>(afterASecond) * Shooting::kTurnPerShot, 1e-3f);

    app().advance(engine::seconds(20.0));
    // A thousand shots; those still held are the ones still near the screen.
    EXPECT_LT(shooting->bullets.size(), 400u);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    for (const auto& bullet : shooting->bullets) {
        // The extra kSpeed is the distance of one update: a bullet that passed the margin in its
        // latest step may still be held.
        EXPECT_GE(bullet->pos.x, -Shooting::kOffScreenMargin - Bullet::kSpeed);
        EXPECT_LE(bullet->pos.y, visible.height + Shooting::kOffScreenMargin + Bullet::kSpeed);
        // The bullets held in the vector must also still be children of the scene.
        EXPECT_EQ(bullet->getParent(), shooting);
    }
}

TEST_F(DeveloperScenesTest, ABulletFliesItsAngleAndBends) {
    engine::RefPtr<Bullet> bullet(Bullet::create());
    bullet->setPos({100.0f, 100.0f});
    // Angle 0 points along positive x, so the whole step must show in x and none of it in y.
    bullet->angle = 0.0f;
    // A time step of 0 still moves the bullet by the full kSpeed: the speed is per call, not per
    // second.
    bullet->updatePos(0.0f);
    EXPECT_FLOAT_EQ(bullet->getPosition().x, 100.0f + Bullet::kSpeed);
    EXPECT_FLOAT_EQ(bullet->getPosition().y, 100.0f);
    // The bend counts from the next step on; this one was still flown at angle 0.
    EXPECT_FLOAT_EQ(bullet->angle, Bullet::kBend);
}

TEST_F(DeveloperScenesTest, ScenesOpenByNameOnlyAndTheSampleShowsItsLayout) {
    // The recorder has to exist before the refused opening, or the error would be logged with
    // nobody listening.
    engine::testing::LogRecorder log;
    EXPECT_FALSE(DeveloperScenes::open("TabItems"));
    EXPECT_TRUE(log.contains("no developer scene \"TabItems\" (known: DebugScenario, Shooting, HelloWorld)",
                             engine::LogLevel::Error));
    EXPECT_EQ(DeveloperScenes::names(), (std::vector<std::string>{"DebugScenario", "Shooting", "HelloWorld"}));

    EXPECT_TRUE(DeveloperScenes::open("HelloWorld"));
    app().settle();
    EXPECT_EQ(lastChange(), "HelloWorld directly");
    EXPECT_NE(app().tryFindNode("MainScene"), nullptr);
    EXPECT_FALSE(manager().settingMap.empty()) << "the save data is loaded as the loader would";
    EXPECT_TRUE(workingExists("saveList.plist")) << "a fresh data folder gets the first-launch files";
    // 8 is what the first-launch files give; the 16 stored next differs from it, so a repeated
    // first-launch setup would show.
    EXPECT_EQ(store().getInt("nowHeartLimit"), 8);

    // A folder that has them keeps its progress, whether or not a name was ever entered there.
    store().setInt("nowHeartLimit", 16);
    EXPECT_TRUE(DeveloperScenes::open("Shooting"));
    EXPECT_EQ(store().getInt("nowHeartLimit"), 16);
}

// A run killed during the first-launch writes left a file missing (with no backup yet): the next
// opening writes it, as a launch would, and keeps the files that hold progress.
TEST_F(DeveloperScenesTest, AFileMissingAfterAnInterruptedFirstRunIsWrittenAtTheNextOpening) {
    ASSERT_TRUE(DeveloperScenes::open("DebugScenario"));
    engine::DataMap talk = working("saveDuzaveLimeLog.plist");
    // The added line makes this log differ from a newly written one, so the comparison at the end
    // fails if the second opening replaces the file.
    talk["saveLimeLog"].list().push_back(engine::DataMap{{"message", "一行目"}});
    putWorking("saveDuzaveLimeLog.plist", talk);
    const auto eventLog = engine::FileSystem::instance().writableFile("saveMayuEventLog.plist");
    std::filesystem::remove(*eventLog);
    std::filesystem::remove(engine::FileSystem::backupOf(*eventLog));

    ASSERT_TRUE(DeveloperScenes::open("DebugScenario"));

    EXPECT_TRUE(workingExists("saveMayuEventLog.plist"));
    EXPECT_EQ(working("saveDuzaveLimeLog.plist"), talk);
}

}  // namespace
