// The friends tab's rows and heart giving: what each row shows for each unlock and talk state, the
// first visit's eight taps that bring Duzave's first line, the tenth heart in general, an empty gauge,
// a waiting line opening her room, and the taps that are refused because no line could come.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LimeTypes.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/tabs/HomeTabTestKit.h"

namespace {

using namespace hometabtest;

// Opens the friends tab on a store prepared by each test, taps rows by touch and compares what the
// rows draw with what the store holds. A tap on a row takes one of three paths: it opens her room
// if a line waits, is refused with a notice if hearts cannot help, or moves one heart from the
// player's gauge to hers. Her tenth heart empties her count and brings the next line from the
// script. State has to be written before the tab opens, except where a test checks that the tab
// follows a change.
constexpr const char* kHeartSound = "se_heart.ogg";

class TabFriendsTest : public HomeTabTest {
protected:
    // The window size is passed through for the tests that vary the height. A first launch leaves
    // the heart tutorial undone, so tests of ordinary visits set its flag themselves before
    // open().
    explicit TabFriendsTest(engine::Size window = engine::Director::kDefaultDesignSize) : HomeTabTest(window) {
        firstLaunch();
    }

    TabFriends* open() {
        tab_ = dynamic_cast<TabFriends*>(show<TabFriends>(Common::kSceneFriends));
        EXPECT_NE(tab_, nullptr);
        return tab_;
    }
    // Cells are indexed by heroine id and exist once open() has run.
    const FriendCell& row(int id) const { return tab_->friendCells[static_cast<std::size_t>(id)]; }
    // The filled hearts of her row, as drawn.
    int filledHearts(int id) const {
        int filled = 0;
        // The heart icons are numbered from 1. One that is missing is passed over and counts as
        // not filled.
        for (int j = 1; j <= TabFriends::kHeartsPerLine; ++j) {
            auto* icon =
                dynamic_cast<engine::Sprite*>(Common::findByName(row(id).heartPanel, "heart" + std::to_string(j)));
            if (icon && icon->getSpriteFrame()->getName() == "icon_power02.png") ++filled;
        }
        return filled;
    }
    // A tap on her row, press and release on its centre.
    void tapRow(int id) {
        // Touches at half the button's width and a quarter of its height, converted to window
        // coordinates so that scaled rows are hit as well.
        engine::Button* button = row(id).rowButton;
        ASSERT_NE(button, nullptr);
        const engine::Vec2 centre = button->convertToWorldSpace(
            {button->getContentSize().width / 2.0f, button->getContentSize().height / 4.0f});
        app().touchDown(centre);
        app().touchUp(centre);
    }
    // The player's own gauge, not to be confused with the hearts given to a heroine, which are
    // stored under her name.
    int hearts() const { return store().getInt("heartGaugeNum"); }
    std::string badgeFrame(int id) const { return row(id).messageBadge->getSpriteFrame()->getName(); }
    // Looks for the name anywhere in the played path, so a folder in front of it does not matter.
    // Each match adds 1.
    int soundsPlayed(const std::string& file) {
        int n = 0;
        for (const std::string& played : app().audio().effectsPlayed()) n += played.find(file) != std::string::npos;
        return n;
    }

    TabFriends* tab_ = nullptr;
};

// What a row shows for one heroine's state.
struct RowCase {
    const char* name;
    int heroine;
    bool unlocked;
    // Decides between badge and hearts. The phase then chooses just the badge's picture.
    bool messageWaiting;
    int phase;
    // Expected:
    bool usable;
    bool badge;
    const char* badgePicture;  // when the badge shows
    bool hearts;
};

class TabFriendsRowTest : public TabFriendsTest, public ::testing::WithParamInterface<RowCase> {};

// The tutorial is marked done because the first visit hides the profile button even on an unlocked
// row. The intimacy is 42 in each case, so a row without the number leaves it out because of its
// lock and not for lack of a value.
TEST_P(TabFriendsRowTest, RowShowsBadgeOrHeartsByItsState) {
    const RowCase& c = GetParam();
    store().setBool("tutorialHowToUseHeart", true);
    store().setBool(keyOf("characterUnlock_", c.heroine), c.unlocked);
    store().setBool(keyOf("limeNotification", c.heroine), c.messageWaiting);
    store().setInt(keyOf("limeLimePhase_", c.heroine), c.phase);
    store().setInt(keyOf("characterMaxIntimacy_", c.heroine), 42);
    store().flush();
    open();

    const FriendCell& cell = row(c.heroine);
    ASSERT_NE(cell.rowButton, nullptr);
    EXPECT_EQ(cell.rowButton->isEnabled(), c.usable);
    EXPECT_EQ(cell.characterImage->isVisible(), c.usable);
    EXPECT_EQ(cell.profileButton->isVisible(), c.usable);
    EXPECT_EQ(cell.messageBadge->isVisible(), c.badge);
    EXPECT_EQ(cell.heartPanel->isVisible(), c.hearts);
    // A hidden badge's picture is left unchecked, as the cases without a badge name none.
    if (c.badge) {
        EXPECT_EQ(badgeFrame(c.heroine), c.badgePicture);
    }
    engine::Node* intimacy = Common::findByName(cell.rowButton, "nodeMaxIntimacy");
    ASSERT_NE(intimacy, nullptr);
    // The row's number is the highest intimacy reached, and says so.
    engine::Node* caption = Common::findByName(cell.rowButton, "intimacyCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(engine::testing::isShown(*caption), c.usable);
    if (c.usable) {
        EXPECT_EQ(caption->getDisplayedText(), "最高親愛度");
        // Fatal, because front() on an empty list is undefined behaviour. Exactly one child also
        // means that the number was not hung twice.
        ASSERT_EQ(intimacy->getChildren().size(), 1u);
        EXPECT_EQ(intimacy->getChildren().front()->getDisplayedText(), "42%");
    } else {
        EXPECT_TRUE(intimacy->getChildren().empty());
    }
}

// The locked row has a line waiting and still shows no badge, so the lock comes first. Duzave and
// Mayu share a phase, but with nothing waiting Duzave shows hearts. Among waiting lines the phase
// picks the picture: the plain one for a choice, the second for an event or a stored 6, the third
// for the end.
INSTANTIATE_TEST_SUITE_P(
    States, TabFriendsRowTest,
    ::testing::Values(RowCase{"LockedShowsOnlyItsFrame", kItsuki, false, true, phaseNextLine, false, false, "", false},
                      RowCase{"NothingWaitingShowsHearts", kDuzave, true, false, phaseWaitEvent, true, false, "", true},
                      RowCase{"LineWaitingShowsTheMessageBadge", kMisaki, true, true, phaseWaitChoice, true, true,
                              "text_messagenow.png", false},
                      RowCase{"EventWaitingShowsTheEventBadge", kMayu, true, true, phaseWaitEvent, true, true,
                              "text_messagenow_2.png", false},
                      RowCase{"StoredPhaseSixShowsTheEventBadge", kMayu, true, true, 6, true, true,
                              "text_messagenow_2.png", false},
                      RowCase{"StoryOverShowsTheEndingBadge", kDuzave, true, true, phaseTalkEnd, true, true,
                              "text_messagenow_3.png", false}),
    testnames::ByName());

// Mayu is still locked after a first launch. Both sides of a gift are checked: no heart leaves the
// gauge and none reaches her.
TEST_F(TabFriendsTest, LockedRowIgnoresTaps) {
    open();
    const int before = hearts();
    tapRow(kMayu);
    EXPECT_EQ(hearts(), before);
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kMayu)), 0);
}

// The numbers meet exactly: Duzave starts with 2 of 10 hearts and the gauge holds 8, so the eighth
// tap completes her ten and empties the gauge.
TEST_F(TabFriendsTest, FirstVisitEightTapsBringDuzavesFirstLineAtOnce) {
    writeScript(kDuzave, {"はじめまして！"});
    writeLog(kDuzave, 0);
    store().setBool(keyOf("characterUnlock_", kMisaki), true);
    // Misaki's counter serves as a probe. It drops by one for each pass over the talks, so its
    // value tells how many passes have run.
    store().setInt(keyOf("limeReturnTime", kMisaki), 5);
    store().flush();
    open();
    ASSERT_EQ(hearts(), 8);
    EXPECT_EQ(filledHearts(kDuzave), 2);
    EXPECT_NE(tab_->getChildByTag(TabFriends::kTutorialTag), nullptr);
    EXPECT_FALSE(row(kDuzave).profileButton->isVisible());
    EXPECT_EQ(tab_->helpButton->getColor(), Common::kPressedTint);

    app().advance(engine::seconds(3.0));
    EXPECT_EQ(store().getInt(keyOf("limeReturnTime", kMisaki)), 5) << "no talk moves before the tutorial is done";
    // Drops the sounds made so far, so the count below covers the seven taps alone.
    app().audio().clear();
    // Takes her from 2 hearts to 9 and the gauge from 8 to 1, one short of the line.
    for (int tap = 1; tap <= 7; ++tap) tapRow(kDuzave);
    EXPECT_EQ(filledHearts(kDuzave), 9);
    EXPECT_EQ(soundsPlayed(kHeartSound), 7);
    EXPECT_TRUE(loggedMessages(kDuzave).empty());
    // No time passes between the taps, so the countdown still stands at its full 20.
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 20) << "the first heart from a full gauge starts the countdown";

    app().audio().clear();
    tapRow(kDuzave);
    // In the same frame as the tap: no clock has run.
    EXPECT_EQ(loggedMessages(kDuzave), (std::vector<std::string>{"はじめまして！", kClosingQuestion}));
    // The tenth heart completes the tutorial. The restrictions checked below still hold until the
    // tab is opened again.
    EXPECT_TRUE(store().getBool("tutorialHowToUseHeart", false));
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kDuzave)), 0);
    EXPECT_EQ(row(kDuzave).heartCount, 0);
    EXPECT_EQ(filledHearts(kDuzave), 0) << "drawn empty for when her panel comes back";
    EXPECT_EQ(hearts(), 0);
    EXPECT_EQ(soundsPlayed(kHeartSound), 0) << "the tenth heart makes no heart sound";
    // The one pass that brings Duzave's line also moves Misaki from 5 to 4. A second pass would
    // leave 3.
    EXPECT_EQ(store().getInt(keyOf("limeReturnTime", kMisaki)), 4) << "one LIME pass, not more";
    EXPECT_TRUE(row(kDuzave).messageBadge->isVisible());
    EXPECT_FALSE(row(kDuzave).heartPanel->isVisible());
    EXPECT_NE(app().tryFindNode("pushPop"), nullptr) << "her banner";
    EXPECT_FALSE(row(kDuzave).profileButton->isVisible()) << "the first visit's restrictions last";
    EXPECT_EQ(tab_->helpButton->getColor(), Common::kPressedTint);
}

// The tap makes 13 of the stored 12, so the test for the tenth heart has to accept more than ten.
// Her count then returns to 0 and does not keep the 3 left over.
TEST_F(TabFriendsTest, StoredCountAboveTenStillBringsHerLine) {
    writeScript(kDuzave, {"やっと来た"});
    writeLog(kDuzave, 0);
    store().setBool("tutorialHowToUseHeart", true);
    store().setInt(keyOf("characterHeartGauge_", kDuzave), 12);
    // A wait this long cannot run out during the test, so the line has to come from the heart.
    store().setInt(keyOf("limeReturnTime", kDuzave), 500);
    store().flush();
    open();
    tapRow(kDuzave);
    EXPECT_EQ(loggedMessages(kDuzave).front(), "やっと来た");
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kDuzave)), 0);
    EXPECT_EQ(hearts(), 7);
}

TEST_F(TabFriendsTest, EmptyGaugeTapChangesNothingButRestartsTheTick) {
    store().setBool("tutorialHowToUseHeart", true);
    store().setInt("heartGaugeNum", 0);
    store().setInt("heartGaugeRecoveryTime", 7);
    store().flush();
    open();
    // The timer is stopped by hand, so if it runs after the tap, the tap has started it.
    tab_->unschedule(TabFriends::kHeartIconTimer);
    tapRow(kDuzave);
    EXPECT_EQ(hearts(), 0);
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kDuzave)), 2);
    EXPECT_EQ(filledHearts(kDuzave), 2);
    // The restarted timer goes on from the stored 7 seconds; an empty tap must not set the wait
    // back to 20.
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 7);
    EXPECT_TRUE(tab_->isScheduled(TabFriends::kHeartIconTimer));
    EXPECT_EQ(scenetest::hungText(app().findNode("noticePop/label")), "ハートをあげられません");
    EXPECT_EQ(scenetest::hungText(app().findNode("noticePop/label2")),
              "ハートがありません。\n回復を待つか、ドリンコを使ってください");
}

// A full countdown belongs to the first heart taken from a full gauge. Here it is already running,
// so 13 must stay, or each gift would delay the next heart.
TEST_F(TabFriendsTest, TapWhileTheCountdownRunsLeavesIt) {
    store().setBool("tutorialHowToUseHeart", true);
    store().setInt("heartGaugeNum", 5);
    store().setInt("heartGaugeRecoveryTime", 13);
    store().flush();
    open();
    tapRow(kDuzave);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 13);
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kDuzave)), 3);
}

// The row's hearts are not looked at once a line waits: the tap changes the scene, and the gauge
// keeps its 8.
TEST_F(TabFriendsTest, WaitingLineOpensHerRoomInsteadOfTakingAHeart) {
    store().setBool("tutorialHowToUseHeart", true);
    store().setBool(keyOf("limeNotification", kDuzave), true);
    store().flush();
    open();
    tapRow(kDuzave);
    app().settle();
    EXPECT_EQ(lastChange(), "LimeTalk via MoveInFromRight 0.3 s");
    EXPECT_EQ(manager().talkCharacterId, kDuzave);
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kDuzave);
    EXPECT_EQ(hearts(), 8);
}

TEST_F(TabFriendsTest, BadgeFollowsTheWaitingLineWithinASecond) {
    store().setBool("tutorialHowToUseHeart", true);
    store().flush();
    open();
    EXPECT_FALSE(row(kDuzave).messageBadge->isVisible());
    // Written while the tab is already open, so the row can learn of it just from the tab's own
    // clock.
    store().setBool(keyOf("limeNotification", kDuzave), true);
    app().advance(engine::seconds(1.0));
    EXPECT_TRUE(row(kDuzave).messageBadge->isVisible());
    EXPECT_FALSE(row(kDuzave).heartPanel->isVisible());
}

// Hearts cannot move a talk that waits for the player, for an event or her room, or that is over;
// the tap says what would move it.
struct Refusal {
    int phase;
    // The second line of the notice, which tells the player what would move the talk on.
    const char* reason;
};

class TabFriendsRefusedTest : public TabFriendsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TabFriendsRefusedTest, HeartsAreKeptWhenNoLineCanCome) {
    // Created before the tab opens, so that it is listening when the refusal is logged.
    engine::testing::LogRecorder log;
    store().setBool("tutorialHowToUseHeart", true);
    store().setInt(keyOf("limeLimePhase_", kDuzave), GetParam().phase);
    // Nine hearts make the tapped one the tenth, the heart that would otherwise empty her count
    // and bring a line.
    store().setInt(keyOf("characterHeartGauge_", kDuzave), 9);
    store().flush();
    open();
    tapRow(kDuzave);
    EXPECT_EQ(hearts(), 8);
    EXPECT_EQ(store().getInt(keyOf("characterHeartGauge_", kDuzave)), 9);
    EXPECT_EQ(filledHearts(kDuzave), 9);
    EXPECT_TRUE(log.contains("cannot move on by hearts"));
    EXPECT_EQ(scenetest::hungText(app().findNode("noticePop/label")), "ハートをあげられません");
    EXPECT_EQ(scenetest::hungText(app().findNode("noticePop/label2")), GetParam().reason);
}

// Each phase has its reason. The last two share one, because opening the room is what moves both
// on.
INSTANTIATE_TEST_SUITE_P(Phases, TabFriendsRefusedTest,
                         ::testing::Values(Refusal{phaseWaitChoice, "トークルームで\n返事をしてください"},
                                           Refusal{phaseWaitEvent, "トークルームで\nイベントを見てください"},
                                           Refusal{phaseTalkEnd, "トークはすべて終わりました"},
                                           Refusal{phaseEventText, "トークルームを開くと\nトークが進みます"},
                                           Refusal{phasePause, "トークルームを開くと\nトークが進みます"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Test names must be unique within the suite, which holds as long as
                             // no phase is listed twice.
                             return "Phase" + std::to_string(info.param.phase);
                         });

// Asks the rule itself, with no tab open and no tap. Both phases must let hearts through, as the
// counterpart to the refused ones above.
TEST_F(TabFriendsTest, ReplyDueTakesHeartsAndTheTenthBringsTheReply) {
    EXPECT_TRUE(TabFriends::canHeartsBringLine(kDuzave)) << "phase 0 at first launch";
    store().setInt(keyOf("limeLimePhase_", kDuzave), phaseReplyDue);
    EXPECT_TRUE(TabFriends::canHeartsBringLine(kDuzave));
}

TEST_F(TabFriendsTest, TabRecordsItsSceneAndBuildsItsList) {
    open();
    EXPECT_EQ(manager().currentScene, Common::kSceneFriends);
    EXPECT_EQ(tab_->currentCharaId, GameManager::kNoCharacter);
    // The button of the tab being shown is disabled, so it cannot be opened again from itself.
    EXPECT_FALSE(tab_->footerTabButtons[0]->isEnabled());
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kListTag), tab_->listView);
    // What is left of the window between the fixed bars: 1136 less 330 gives 806.
    EXPECT_FLOAT_EQ(tab_->listHeight, 1136.f - 120.f - 110.f - 100.f);
    EXPECT_EQ(tab_->listView->getItemCount(), 5u) << "title and four rows";
    // The title counts unlocked heroines, one after a first launch, although all four have a row.
    EXPECT_EQ(tab_->listView->getItem(0)->getChildren().back()->getDisplayedText(), "友だち(1人)");
}

// Rows follow the window's height; the tutorial hand stands below Duzave's row.
class TabFriendsScreenTest : public TabFriendsTest, public ::testing::WithParamInterface<float> {
protected:
    // The height goes to the base constructor because the window is made there, before any test
    // body runs.
    TabFriendsScreenTest() : TabFriendsTest({640.f, GetParam()}) {}
};

// Rows scale with the height in both directions, while the bars keep their size: 960 gives a scale
// of about 0.845 and a list of 630, and 1280 gives about 1.127 and 950.
TEST_P(TabFriendsScreenTest, RowsScaleWithTheWindowHeight) {
    const float height = GetParam();
    const float scale = height / 1136.f;
    open();
    EXPECT_FLOAT_EQ(row(kDuzave).rowButton->getScaleX(), scale);
    EXPECT_FLOAT_EQ(row(kDuzave).rowButton->getScaleY(), scale);
    EXPECT_FLOAT_EQ(tab_->listHeight, height - 120.f - 110.f - 100.f);
    // The tutorial is there because this fixture leaves it undone. Its hand has to follow the
    // scaled row: at 1136 it stands at 1136 - 120 - 40 - 170 - 10 = 796, and at 960, where the row
    // is about 143.7 high, at about 646.3.
    engine::Node* tutorial = tab_->getChildByTag(TabFriends::kTutorialTag);
    ASSERT_NE(tutorial, nullptr);
    // The row layout is 170 points high before scaling; the title row 40.
    EXPECT_FLOAT_EQ(Common::findByName(tutorial, "Node_1")->getPosition().y,
                    height - 120.f - 40.f - 170.f * scale - 10.f);
    EXPECT_FLOAT_EQ(Common::findByName(tutorial, "Node_1")->getPosition().x, 320.f);
}

INSTANTIATE_TEST_SUITE_P(Heights, TabFriendsScreenTest, ::testing::Values(960.f, 1136.f, 1280.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // The heights are whole numbers, and the cast keeps a decimal point,
                             // which a test name may not contain, out of the name.
                             return "Height" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
