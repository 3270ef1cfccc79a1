// The friends tab's profile popup and scenario reset: the ending stars at the 80 mark, Duzave's second
// picture, the three share targets with one picture, and the reset behind a video: refused without
// one, and otherwise her keys and logs back to a first launch before the video has ended, her row's
// hearts with them, and the completion popup leading into her talk.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "bridges/StandInVideo.h"
#include "core/SettingsSchema.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/tabs/HomeTabTestKit.h"

namespace {

using namespace hometabtest;

// Opens the friends tab with all four heroines unlocked and works through the profile popup by
// touch, checking what it shows, shares and resets. Ending records and profile texts go into the
// game manager and play state into the store, all before the tab is opened. The bridge record is
// emptied after entry, so its last call is the answer to the latest tap. The reset tests rest on
// the order of events: the question, then the video, with her data already cleared while the video
// plays.
constexpr const char* kProfileText = "ドゥザヴェのプロフィール";

class TabFriendsProfileTest : public HomeTabTest {
protected:
    // All four are unlocked because a locked row shows no profile button. The tutorial is marked
    // done for the same reason, as the first visit hides that button too.
    TabFriendsProfileTest() {
        firstLaunch();
        store().setBool("tutorialHowToUseHeart", true);
        unlockOnly({kDuzave, kMisaki, kItsuki, kMayu});
        // A profile is a list whose second item is the popup's text. Duzave gets a text of her
        // own, so a popup showing another heroine's entry would be noticed.
        DataMap profiles;
        for (int id = 0; id < Common::kHeroineCount; ++id)
            profiles.set(Common::getCharacterName(id), DataList{"", id == kDuzave ? kProfileText : "ひみつ"});
        manager().settingMap.set("characterProfile", profiles);
        StandInVideo::instance().abandon();
    }
    // The reset test can stop at a failed assertion with the shared video still playing.
    ~TabFriendsProfileTest() override { StandInVideo::instance().abandon(); }

    // Clears the bridge record after entry, which lets tests read calls().back() as the outcome of
    // their own taps.
    TabFriends* open() {
        tab_ = dynamic_cast<TabFriends*>(show<TabFriends>(Common::kSceneFriends));
        EXPECT_NE(tab_, nullptr);
        BridgeRecord::clear();
        return tab_;
    }
    // Works on a copy of the list and puts it back, so the other heroines' records survive. Both
    // of hers are replaced together.
    static void clearRecords(int id, int good, int bad) {
        DataMap clear = manager().saveListMap.get("clearList").asMap();
        clear.set(Common::getCharacterName(id), DataMap{{"Good", good}, {"Bad", bad}});
        manager().saveListMap.set("clearList", clear);
    }
    // Finds the button through her row and turns its centre into window coordinates, so the touch
    // lands right wherever the row stands and however it is scaled.
    void openProfile(int id) {
        engine::Button* button = tab_->friendCells[static_cast<std::size_t>(id)].profileButton;
        ASSERT_NE(button, nullptr);
        const engine::Vec2 centre =
            button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
        app().touchDown(centre);
        app().touchUp(centre);
        // A fatal assertion leaves just this helper. The calling test runs on, so its own checks
        // on the popup fail as well.
        ASSERT_NE(app().tryFindNode("charaPop"), nullptr);
    }
    // A missing sprite gives an empty name, so the comparison in the test fails instead of reading
    // through a null pointer.
    std::string pictureFrame() {
        auto* sprite = app().findAs<engine::Sprite>("charaPop/Sprite_2");
        return sprite ? sprite->getSpriteFrame()->getName() : "";
    }

    TabFriends* tab_ = nullptr;
};

struct StarCase {
    const char* name;
    // Her best results for the two endings, written as they stand to the clear list.
    int good, bad;
    bool goodStar, badStar;
};

class TabFriendsStarTest : public TabFriendsProfileTest, public ::testing::WithParamInterface<StarCase> {};

// The records are written before the tab opens. Each star is checked against its own record, so a
// high result in one ending must not light the other star.
TEST_P(TabFriendsStarTest, StarsShowForEndingsClearedWithEightyOrMore) {
    const StarCase& c = GetParam();
    clearRecords(kMisaki, c.good, c.bad);
    open();
    openProfile(kMisaki);
    EXPECT_EQ(app().isShown("charaPop/starGood"), c.goodStar);
    EXPECT_EQ(app().isShown("charaPop/starBad"), c.badStar);
}

// 79 and 80 fix the mark as 80 or more: with 80 and 79 only the good star shows, and with 10 and
// 80 only the bad one.
INSTANTIATE_TEST_SUITE_P(Records, TabFriendsStarTest,
                         ::testing::Values(StarCase{"BothBelow", 79, 0, false, false},
                                           StarCase{"GoodAtEighty", 80, 79, true, false},
                                           StarCase{"BadAtEighty", 10, 80, false, true},
                                           StarCase{"BothHigh", 100, 95, true, true}),
                         testnames::ByName());

TEST_F(TabFriendsProfileTest, PopupShowsHerPictureNamePlateAndText) {
    open();
    openProfile(kDuzave);
    EXPECT_EQ(pictureFrame(), "Character/chara_profile_Duzave.png");
    EXPECT_EQ(app().findAs<engine::Sprite>("charaPop/Sprite_3")->getSpriteFrame()->getName(), "title_Duzave.png");
    // The text hangs as a child on the layout's holder, hence the check for children before the
    // last one is read.
    engine::Node* holder = app().findNode("charaPop/Text_2");
    ASSERT_FALSE(holder->getChildren().empty());
    EXPECT_EQ(holder->getChildren().back()->getDisplayedText(), kProfileText);
    EXPECT_TRUE(app().isShown("charaPop/Button_2"));
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kProfileTag)->getLocalZOrder(), TabFriends::kProfileDepth);
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kProfileDimTag)->getLocalZOrder(), TabFriends::kProfileDimDepth);

    // Closing must take the dimming layer away with the popup, since the two are separate children
    // of the tab.
    ASSERT_TRUE(app().tap("charaPop/Button_1"));
    EXPECT_EQ(app().tryFindNode("charaPop"), nullptr);
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kProfileDimTag), nullptr);
}

// The good result is 0 in each case, so the bad one alone decides. Duzave's 80 stays in the list
// while the others are tried, which shows that the toggle looks at whose profile is open.
TEST_F(TabFriendsProfileTest, SecondPictureOnlyForDuzaveAfterHerBadEndingAtEighty) {
    struct Case {
        int heroine;
        int bad;
        bool toggle;
    };
    for (const Case& c : {Case{kDuzave, 79, false}, Case{kDuzave, 80, true}, Case{kMisaki, 100, false},
                          Case{kItsuki, 100, false}, Case{kMayu, 100, false}}) {
        clearRecords(c.heroine, 0, c.bad);
        open();
        openProfile(c.heroine);
        EXPECT_EQ(app().isShown("charaPop/btnCharaChange"), c.toggle) << c.heroine << " at " << c.bad;
    }
}

TEST_F(TabFriendsProfileTest, ToggleFlipsThePictureAndEveryOpeningStartsNormal) {
    clearRecords(kDuzave, 0, 90);
    open();
    openProfile(kDuzave);
    ASSERT_TRUE(app().tap("charaPop/btnCharaChange"));
    EXPECT_EQ(pictureFrame(), "Character/chara_profile_Duzavemad.png");
    ASSERT_TRUE(app().tap("charaPop/btnCharaChange"));
    EXPECT_EQ(pictureFrame(), "Character/chara_profile_Duzave.png");
    // Leaves the second picture showing when the popup closes, the state that must not carry over
    // into the next opening.
    ASSERT_TRUE(app().tap("charaPop/btnCharaChange"));
    ASSERT_TRUE(app().tap("charaPop/Button_1"));
    EXPECT_TRUE(tab_->profileNormalPicture);
    openProfile(kDuzave);
    EXPECT_EQ(pictureFrame(), "Character/chara_profile_Duzave.png");
    // Were the flag still flipped from before, this tap would bring the normal picture again.
    ASSERT_TRUE(app().tap("charaPop/btnCharaChange"));
    EXPECT_EQ(pictureFrame(), "Character/chara_profile_Duzavemad.png") << "the first tap after opening";
}

TEST_F(TabFriendsProfileTest, ShareButtonsSendHerPictureToThreeTargets) {
    // The share text is looked up under her name, so the file must exist before a button is
    // tapped.
    ASSERT_TRUE(SaveFile::writeWorking({{"Itsuki", "いつきとLIME中"}}, "SnsShareText.plist"));
    open();
    openProfile(kItsuki);
    for (const char* button : {"btnTwitter", "btnFacebook", "btnLine"})
        ASSERT_TRUE(app().tap(std::string("charaPop/") + button));
    std::vector<std::string> targets;
    for (const BridgeCall& call : BridgeRecord::calls()) {
        // Other bridge calls, such as analytics, may stand between the three shares.
        if (call.name != "showShareDialogJava") continue;
        ASSERT_EQ(call.args.size(), 3u);
        EXPECT_EQ(call.args[0], "いつきとLIME中");
        // All three targets get the same picture file, also the two that its name does not
        // mention.
        EXPECT_EQ(call.args[2], "res/SNS/Twitter_Itsuki.jpg");
        targets.push_back(call.args[1]);
    }
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_NE(targets[0], targets[1]);
    EXPECT_NE(targets[1], targets[2]);
}

// Position 12 and three logged lines are progress that a reset would wipe. With no video to play,
// both must survive and just the question may close.
TEST_F(TabFriendsProfileTest, ResetWithoutAVideoChangesNothing) {
    store().setInt("talkPos_Misaki", 12);
    store().flush();
    writeLog(kMisaki, 3);
    open();
    openProfile(kMisaki);
    ASSERT_TRUE(app().tap("charaPop/Button_2"));
    ASSERT_NE(tab_->getChildByTag(TabFriends::kResetCheckTag), nullptr);
    // Opening the question is itself reported, and it is the last call so far.
    EXPECT_EQ(BridgeRecord::calls().back().args,
              (std::vector<std::string>{"広告", "動画広告_キャラクターリセット", "ダイアログ表示"}));
    const nlohmann::json noNetwork = {{"ad_network_id", "0"}, {"frequency", "0"}};
    Lumbra::setJsonData({{"status", 200}, {"5", {noNetwork}}});
    ASSERT_TRUE(app().tap("popFriendResetCheck/btnYes"));
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kResetCheckTag), nullptr);
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_EQ(store().getInt("talkPos_Misaki"), 12);
    EXPECT_EQ(loggedMessages(kMisaki).size(), 3u);
    EXPECT_NE(app().tryFindNode("charaPop"), nullptr) << "the profile stays open";
}

// The question lies over the profile as a popup of its own, so no removes one and leaves the
// other.
TEST_F(TabFriendsProfileTest, NoClosesTheQuestionOnly) {
    open();
    openProfile(kMisaki);
    ASSERT_TRUE(app().tap("charaPop/Button_2"));
    ASSERT_TRUE(app().tap("popFriendResetCheck/btnNo"));
    EXPECT_EQ(tab_->getChildByTag(TabFriends::kResetCheckTag), nullptr);
    EXPECT_EQ(BridgeRecord::calls().back().args,
              (std::vector<std::string>{"広告", "動画広告_キャラクターリセット", "閉じた"}));
    EXPECT_NE(app().tryFindNode("charaPop"), nullptr);
}

TEST_F(TabFriendsProfileTest, ResetPutsHerBackToAFirstLaunchAsTheVideoStarts) {
    // Her keys as a first launch leaves them, then played on.
    const std::vector<std::string> keys = {
        "talkPos_Duzave",         "limeLimePhase_Duzave",          "limeNotificationDuzave", "talkLastMessageDuzave",
        "talkEpisodeLock_Duzave", "characterNowEpisodeNum_Duzave", "partSelectDuzave"};
    // Taken before the test changes anything, so the comparison after the reset uses real
    // first-launch values instead of numbers repeated here.
    const DataMap firstLaunchValues = store().values();
    store().setInt("talkPos_Duzave", 30);
    store().setInt("limeLimePhase_Duzave", 3);
    store().setBool("limeNotificationDuzave", true);
    store().setString("talkLastMessageDuzave", "またね");
    store().setInt("talkEpisodeLock_Duzave", 2);
    store().setInt("characterNowEpisodeNum_Duzave", 3);
    store().setString("partSelectDuzave", "Part2");
    // Differs from the 2 hearts of a first launch, so a row that was not redrawn would still show
    // 6.
    store().setInt("characterHeartGauge_Duzave", 6);
    store().setFloat("characterIntimacyGaugeDuzave", 55.0);
    store().setInt("talkUnreadNumDuzave", 4);
    store().flush();
    writeLog(kDuzave, 5);
    // The reset reads the setting data again from this copy, so it has to be written before yes is
    // tapped.
    saveSettingData();
    open();
    // Makes sure the row starts with six hearts and a badge; otherwise the checks after the reset
    // could pass without any change.
    ASSERT_EQ(tab_->friendCells[kDuzave].heartCount, 6);
    ASSERT_TRUE(tab_->friendCells[kDuzave].messageBadge->isVisible());

    openProfile(kDuzave);
    ASSERT_TRUE(app().tap("charaPop/Button_2"));
    ASSERT_TRUE(app().tap("popFriendResetCheck/btnYes"));
    // The checks from here to the completion popup run with no time passing, so they prove that
    // the reset does not wait for the video's end.
    EXPECT_TRUE(StandInVideo::instance().isPlaying()) << "the video has only started";
    // Compares the stored values key by key, and the message names the key that was missed.
    for (const std::string& key : keys) EXPECT_EQ(store().values().get(key), firstLaunchValues.get(key)) << key;
    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeDuzave"), 0.0);
    EXPECT_EQ(store().getInt("talkUnreadNumDuzave"), 0);
    EXPECT_TRUE(loggedMessages(kDuzave).empty());
    EXPECT_EQ(tab_->friendCells[kDuzave].heartCount, store().getInt("characterHeartGauge_Duzave"))
        << "the row's hearts are the stored ones";
    // With no line waiting any more, the badge has to give way to the heart panel.
    EXPECT_FALSE(tab_->friendCells[kDuzave].messageBadge->isVisible());
    EXPECT_TRUE(tab_->friendCells[kDuzave].heartPanel->isVisible());
    EXPECT_EQ(BridgeRecord::calls().back().args,
              (std::vector<std::string>{"広告", "動画広告_キャラクターリセット", "視聴した"}));

    engine::Node* done = tab_->getChildByTag(TabFriends::kResetDoneTag);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getLocalZOrder(), TabFriends::kResetDoneDepth);
    EXPECT_EQ(Common::findByName(done, "label1")->getChildren().back()->getDisplayedText(),
              "ドゥザヴェの\nシナリオをリセットしました。");
    // The video is watched to its end and closed; the popup waits under it.
    advance(StandInVideo::kCountdownSeconds + 0.5);
    // The video lies over the popup and has to be closed before the popup's button can be reached.
    ASSERT_TRUE(app().tap("standInVideo/btnClose"));
    ASSERT_TRUE(app().tap("resetScenarioCompPop/btnFake"));
    app().settle();
    EXPECT_EQ(lastChange(), "LimeTalk via Fade 0.3 s");
    // The talk scene's heroine is held both in the manager and in the store, and the two must
    // agree.
    EXPECT_EQ(manager().talkCharacterId, kDuzave);
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kDuzave);
}

}  // namespace
