// My page: the name change, the notice switch, the music and effect levels, and the ways out (links,
// mail, share, credits, gallery, prologue replay, banner), driven through its buttons.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridges/AppShare.h"
#include "bridges/BridgeRecord.h"
#include "bridges/CommonNative.h"
#include "bridges/Lumbra.h"
#include "core/Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/WebView.h"
#include "tabs/TabMypage.h"
#include "tests/core/StartupTestKit.h"
#include "tests/tabs/TabsTestKit.h"

namespace {

using engine::DataMap;
using engine::testing::RecordingAudioBackend;

// Every test starts with the same stored name. The window size is a parameter because the banner
// depends on the height, which ShortMypageTest uses.
class TabMypageTest : public tabstest::TabsTest {
protected:
    explicit TabMypageTest(engine::Size window = engine::Director::kDefaultDesignSize) : TabsTest(window) {
        store().setString("user_name", "サトル");
    }

    TabMypage* showTab() { return dynamic_cast<TabMypage*>(show<TabMypage>(Common::kSceneMypage)); }
    static std::string frameOf(engine::Sprite* sprite) {
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "<none>";
    }
    // The last call handed to the activity under that method name, or nothing.
    static std::optional<BridgeCall> lastCall(const std::string& method) {
        std::optional<BridgeCall> found;
        for (const BridgeCall& call : BridgeRecord::calls()) {
            if (call.name == method) found = call;
        }
        return found;
    }
    // Types the name as the keyboard would and ends the editing.
    void enterName(TabMypage* tab, const std::string& name) {
        auto* box = app().findAs<engine::EditBox>("nameEditBox");
        ASSERT_NE(box, nullptr);
        box->setText(name);
        tab->editBoxEditingDidEnd(box);
    }
    float lastVolume(RecordingAudioBackend::Call::Kind kind) {
        // Volumes run from 0 to 1, so -1 cannot match an expected level: it means that no call of
        // this kind was recorded.
        float volume = -1.0f;
        for (const auto& call : app().audio().calls()) {
            if (call.kind == kind) volume = call.volume;
        }
        return volume;
    }
};

// The name shown and the name stored are kept apart because they differ while editing: the label
// already shows the typed text before "btnSet" accepts or refuses it.
struct NameCase {
    const char* name;
    const char* typed;
    const char* shownAfter;
    const char* storedAfter;
    const char* notice;  // null: none
    const char* sound;
};

TEST_F(TabMypageTest, TheNameChangeTakesKanaRefusesTheRestAndIgnoresNothing) {
    for (const NameCase& c :
         {NameCase{"kana", "ミナト", "ミナト", "ミナト", nullptr, "se_open.ogg"},
          NameCase{"latin", "abc", "サトル", "サトル", "使用できない文字が含まれています。", "se_close.ogg"},
          NameCase{"empty", "", "サトル", "サトル", nullptr, "se_open.ogg"}}) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because the kana case leaves "ミナト" in the store.
        store().setString("user_name", "サトル");
        TabMypage* tab = showTab();
        EXPECT_EQ(tab->nameLabel->getString(), "サトル");
        ASSERT_TRUE(app().tap("nameChangeButton_2"));
        auto* box = app().findAs<engine::EditBox>("nameEditBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMaxLength(), 7);
        EXPECT_EQ(box->getPlaceHolder(), "サトル");
        EXPECT_EQ(tabstest::hungText(app().findNode("NameChangePop/Text_1")), "名前変更");

        enterName(tab, c.typed);
        // Even "abc" appears here, since the characters are checked only at "btnSet". The refusal
        // then has to put "サトル" back.
        EXPECT_EQ(tab->nameLabel->getString(), *c.typed ? c.typed : "サトル") << "shown as soon as editing ends";
        app().audio().clear();
        ASSERT_TRUE(app().tap("btnSet"));

        EXPECT_EQ(tab->nameLabel->getString(), c.shownAfter);
        EXPECT_EQ(store().getString("user_name"), c.storedAfter);
        EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{c.sound});
        EXPECT_EQ(tabstest::hungText(app().tryFindNode("noticePop/label")), c.notice ? c.notice : "<no node>");
        // The box and the popup go away after a refusal too; the player has to open them again for
        // another try.
        for (const char* gone : {"nameEditBox", "NameChangePop"}) EXPECT_EQ(app().tryFindNode(gone), nullptr) << gone;
        // The dim layer is found by its tag. If it stayed, the page would still be covered after
        // the popup closed.
        EXPECT_EQ(tab->getChildByTag(5506), nullptr) << "the dim layer is gone";
    }
}

TEST_F(TabMypageTest, AFieldEmptiedWhileEditingShowsTheStoredNameAgain) {
    TabMypage* tab = showTab();
    ASSERT_TRUE(app().tap("nameChangeButton_2"));
    enterName(tab, "ミナ");
    // The first edit has already put "ミナ" on the label, so the stored name must be written back.
    // Leaving the label alone would not do.
    enterName(tab, "");
    EXPECT_EQ(tab->nameLabel->getString(), "サトル");
}

TEST_F(TabMypageTest, TheNoticeSwitchFlipsItsIconAndSetting) {
    store().setBool("noticeOn", true);
    showTab();
    // The same sprite is checked after both taps, so the switch has to change its frame and not
    // put a new sprite in its place.
    auto* icon = app().findAs<engine::Sprite>("btnLimeNotice/icon");
    EXPECT_EQ(frameOf(icon), "icon_lime_on.png");
    ASSERT_TRUE(app().tap("btnLimeNotice"));
    // The default is the opposite of the value expected, here and below, so a setting that was
    // never written fails the check.
    EXPECT_FALSE(store().getBool("noticeOn", true));
    EXPECT_EQ(frameOf(icon), "icon_lime_off.png");
    ASSERT_TRUE(app().tap("btnLimeNotice"));
    EXPECT_TRUE(store().getBool("noticeOn", false));
    EXPECT_EQ(frameOf(icon), "icon_lime_on.png");
}

// Shared by the music and the effects test. For effects, musicVolume holds the effects level and
// musicOn is not read. With 0 taps a case checks only what showing the tab does.
struct LevelCase {
    const char* name;
    int stored;
    int taps;
    int levelAfter;
    const char* icon;
    float musicVolume;
    bool musicOn;
};

TEST_F(TabMypageTest, MusicLevelsCycleAndEveryStoredValueIsNormalisedFirst) {
    for (const LevelCase& c : {
             // Levels run from 0 to 3 and wrap: one tap at 3 gives 0. A stored value outside that
             // range, such as 7 or -1, becomes 3 and is written back as soon as the tab is shown,
             // without a tap.
             LevelCase{"3 to silence", 3, 1, 0, "icon_music_00.png", 0.0f, false},
             LevelCase{"silence to 1", 0, 1, 1, "icon_music_02.png", 0.3f, true},
             LevelCase{"1 to 2", 1, 1, 2, "icon_music_03.png", 0.6f, true},
             LevelCase{"2 to 3", 2, 1, 3, "icon_music_04.png", 1.0f, true},
             LevelCase{"7 shows as 3", 7, 0, 3, "icon_music_04.png", 1.0f, true},
             LevelCase{"-1 shows as 3, and plays", -1, 0, 3, "icon_music_04.png", 1.0f, true},
         }) {
        SCOPED_TRACE(c.name);
        // Stops what the last case left playing, so that isMusicPlaying() answers for this case
        // alone.
        Sounds::stopBgm();
        store().setInt("mypageBgmVolume", c.stored);
        showTab();
        for (int tap = 0; tap < c.taps; ++tap) ASSERT_TRUE(app().tap("btnBgm"));
        EXPECT_EQ(store().getInt("mypageBgmVolume"), c.levelAfter);
        // The default is the opposite of what is expected, so the tab must have written "bgm_on"
        // itself.
        EXPECT_EQ(store().getBool("bgm_on", !c.musicOn), c.musicOn);
        EXPECT_EQ(frameOf(app().findAs<engine::Sprite>("btnBgm/icon")), c.icon);
        EXPECT_EQ(app().audio().isMusicPlaying(), c.musicOn);
        if (c.musicOn) {
            EXPECT_NE(app().audio().currentMusic().find("bgm_home"), std::string::npos);
        }
        // Only the last volume set counts, so the tab may set the stored level first and the new
        // one after the tap.
        EXPECT_FLOAT_EQ(lastVolume(RecordingAudioBackend::Call::Kind::MusicVolume), c.musicVolume);
    }
}

TEST_F(TabMypageTest, EffectLevelsCycleWithASampleAtTheNewLevel) {
    for (const LevelCase& c : {
             LevelCase{"3 to silence", 3, 1, 0, "icon_music_00.png", 0.0f, false},
             LevelCase{"silence to 1", 0, 1, 1, "icon_music_02.png", 0.1f, false},
             LevelCase{"1 to 2", 1, 1, 2, "icon_music_03.png", 0.5f, false},
             LevelCase{"9 shows as 3", 9, 0, 3, "icon_music_04.png", 1.0f, false},
         }) {
        SCOPED_TRACE(c.name);
        store().setInt("mypageSeVolume", c.stored);
        showTab();
        // Cleared after the tab is up, so that only what the taps cause is counted below.
        app().audio().clear();
        for (int tap = 0; tap < c.taps; ++tap) ASSERT_TRUE(app().tap("btnSe"));
        EXPECT_EQ(store().getInt("mypageSeVolume"), c.levelAfter);
        EXPECT_EQ(frameOf(app().findAs<engine::Sprite>("btnSe/icon")), c.icon);
        if (c.taps > 0) {
            EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"button70.mp3"});
            // The steps differ from those of the music: 0.1 and 0.5 here for levels 1 and 2,
            // against 0.3 and 0.6 there. The sample is played at level 0 as well, with the volume
            // at 0.
            EXPECT_FLOAT_EQ(lastVolume(RecordingAudioBackend::Call::Kind::EffectsVolume), c.musicVolume);
        }
    }
}

TEST_F(TabMypageTest, LinksGoToTheirAddressesWithTheTextsEncoded) {
    EXPECT_EQ(TabMypage::storeAddress("jp.mivane.game"), std::string(TabMypage::kStorePage) + "?id=jp.mivane.game");
    // Encoding turns "&" into %26, "=" into %3D and the space into %20, so the whole name stays
    // the value of "id".
    EXPECT_EQ(TabMypage::storeAddress("a&b=c d"), std::string(TabMypage::kStorePage) + "?id=a%26b%3Dc%20d")
        << "a package name cannot add to the query";
    EXPECT_EQ(TabMypage::inquirySubject("Android", ""), "【ハルミナAndroid】お問い合わせ");

    // The package name comes from the setting map and the share text from a plist, so both are put
    // in place before the tab is shown.
    manager().settingMap.set("app", DataMap{{"PACKAGE_NAME", "jp.mivane.game"}});
    putWorking("SnsShareText.plist", {{"MyPage", "いっしょに遊ぼう"}});
    showTab();

    ASSERT_TRUE(app().tap("btnReview"));
    // The tab and the popup each have a "btnReview", so the popup's name is needed in the path to
    // reach the second one.
    ASSERT_TRUE(app().tap("mypageReviewPop/btnReview"));
    EXPECT_EQ(lastCall("showOpenUrl")->args, std::vector<std::string>{TabMypage::storeAddress("jp.mivane.game")});
    EXPECT_NE(app().tryFindNode("mypageReviewPop"), nullptr) << "the popup stays";

    ASSERT_TRUE(app().tap("mypageReviewPop/btnReport"));
    // Going on to the report closes the review popup, so the two are never open together here.
    EXPECT_EQ(app().tryFindNode("mypageReviewPop"), nullptr);
    ASSERT_TRUE(app().tap("mypageReportPop/btnYes"));
    // The subject is built from the same model and version calls the tab uses, so the check holds
    // whatever they return.
    EXPECT_EQ(lastCall("showOpenMail")->args,
              (std::vector<std::string>{TabMypage::kSupportMail, TabMypage::inquirySubject(CommonNative::getModelName(),
                                                                                           Lumbra::getVersionNo())}));
    // "Yes" left the popup open after handing over the mail; it takes "No" to close it.
    ASSERT_TRUE(app().tap("mypageReportPop/btnNo"));
    EXPECT_EQ(app().tryFindNode("mypageReportPop"), nullptr);

    app().audio().clear();
    ASSERT_TRUE(app().tap("shareBtn_line"));
    const auto share = lastCall("showShareDialogJava");
    // Checked before use, as reading an empty optional is undefined behaviour.
    ASSERT_TRUE(share);
    EXPECT_EQ(share->args.at(0), "いっしょに遊ぼう");
    EXPECT_EQ(share->args.at(1), AppShare::packageOf(AppShare::kLine));
    EXPECT_EQ(share->args.at(2), "res/SNS/share.jpg");
    EXPECT_TRUE(app().audio().effectsPlayed().empty()) << "no sound for a share";

    ASSERT_TRUE(app().tap("twitterBannerBtn"));
    EXPECT_EQ(lastCall("showOpenUrl")->args, std::vector<std::string>{TabMypage::kSocialPage});
}

TEST_F(TabMypageTest, ThePrivacyViewShowsOnlyItsOwnPage) {
    showTab();
    ASSERT_TRUE(app().tap("btnReview"));
    ASSERT_TRUE(app().tap("mypageReviewPop/btnReport"));
    auto* page = app().findAs<engine::WebView>("privacyView");
    ASSERT_NE(page, nullptr);
    // The address the view opened with is kept as the measure for each attempt to leave.
    const std::string own = page->getCurrentUrl();
    EXPECT_NE(own.find("webview/privacy_android.html"), std::string::npos) << own;

    // The same path on another host, the own address with a query added, and another host alone.
    // Comparing only the end or only the beginning of the address would let one of the first two
    // through.
    for (const std::string& away :
         {std::string("https://elsewhere.example/webview/privacy_android.html"),
          own + "?then=https://elsewhere.example", std::string("https://elsewhere.example")}) {
        page->navigate(away);
        EXPECT_EQ(page->getCurrentUrl(), own) << away;
    }
    // One refusal for each attempt. The view's own first load must not be among them.
    EXPECT_EQ(page->getRefusedUrls().size(), 3u);
}

TEST_F(TabMypageTest, CreditsCoverTheTabAndGoOnRelease) {
    TabMypage* tab = showTab();
    ASSERT_TRUE(app().tap("btnCredit"));
    engine::Node* credits = app().findNode("resetScenarioCompPop");
    ASSERT_NE(credits, nullptr);
    // The order number puts the credits above the tab's own nodes, so they cover it.
    EXPECT_EQ(credits->getLocalZOrder(), 5506);
    EXPECT_EQ(frameOf(app().findAs<engine::Sprite>("resetScenarioCompPop/dialog01_10")), "dialog_mypage.png");
    ASSERT_TRUE(app().tap("resetScenarioCompPop/btnFake"));
    EXPECT_EQ(app().tryFindNode("resetScenarioCompPop"), nullptr);
    // Closing the credits takes away only their own node; the tab is still in the running scene.
    EXPECT_EQ(tab->getParent(), app().runningScene());
}

TEST_F(TabMypageTest, GalleryAndPrologueReplayLeaveAndThePrologueComesBack) {
    showTab();
    ASSERT_TRUE(app().tap("btnGallery"));
    app().settle();
    EXPECT_EQ(lastChange(), "Gallery via SlideInFromRight 0.3 s");

    store().setBool("tutorialWakeUp", true);
    // The gallery has replaced the tab, so it must be shown again before its next button can be
    // tapped.
    showTab();
    ASSERT_TRUE(app().tap("btnEnding"));
    EXPECT_EQ(tabstest::hungText(app().findNode("checkEventStartPop/label1")), "オープニングを再生しますか？");
    // "No" only closes the question. Tapping "btnEnding" again below shows that it can be asked a
    // second time.
    ASSERT_TRUE(app().tap("checkEventStartPop/btnNo"));
    EXPECT_EQ(app().tryFindNode("checkEventStartPop"), nullptr);

    ASSERT_TRUE(app().tap("btnEnding"));
    ASSERT_TRUE(app().tap("checkEventStartPop/btnYes"));
    // Read before settle(), while the switch is still under way. Code that runs during the change
    // already finds the prologue as the current scene.
    EXPECT_EQ(manager().currentScene, Common::kScenePrologue) << "set before the switch";
    app().settle();
    EXPECT_EQ(lastChange(), "Opening via Fade 0.4 s");

    // Plays the replay through to its end. It must lead back to this page, by scene and by
    // currentScene alike.
    startuptest::playPrologue(app());
    app().settle();
    EXPECT_EQ(lastChange(), "TabMypage via Fade 0.4 s");
    EXPECT_EQ(manager().currentScene, Common::kSceneMypage);
}

TEST_F(TabMypageTest, TheBannerAlternatesItsTwoPictures) {
    TabMypage* tab = showTab();
    auto* banner = app().findAs<engine::Button>("twitterBannerBtn");
    auto* back = app().findAs<engine::Sprite>("imgBannerBack");
    ASSERT_TRUE(banner->isVisible());
    EXPECT_TRUE(tab->bannerShowsFirst);

    // The first animation ends after 150 frames: the picture behind shows the first one.
    app().advance(engine::seconds(151.0 / 60.0));
    EXPECT_EQ(frameOf(back), "banner_official_tw1.png");
    // The second ends 30 frames later: the banner itself turns to the second picture.
    app().advance(engine::seconds(31.0 / 60.0));
    // By now 151 + 31 = 182 frames have run, just past the 150 + 30 = 180 of one full turn.
    EXPECT_FALSE(tab->bannerShowsFirst);
    EXPECT_EQ(banner->getNormalPicture().name, "banner_official_tw2.png");
    // Another 182 frames make 364, past the 360 of two turns, so the first picture is back.
    app().advance(engine::seconds(182.0 / 60.0));
    EXPECT_TRUE(tab->bannerShowsFirst);
    EXPECT_EQ(banner->getNormalPicture().name, "banner_official_tw1.png");
}

class ShortMypageTest : public TabMypageTest {
protected:
    // The default size is replaced by one 1135 high, which falls below the height at which the
    // banner is shown.
    ShortMypageTest() : TabMypageTest({640.0f, 1135.0f}) {}
};

TEST_F(ShortMypageTest, BelowTheFullHeightTheBannerIsHiddenAndDead) {
    showTab();
    auto* banner = app().findAs<engine::Button>("twitterBannerBtn");
    EXPECT_FALSE(banner->isVisible());
    // Hidden and disabled are checked apart, so that the banner neither shows nor answers a tap.
    // The picture behind it has to go as well, or it would be left standing alone.
    EXPECT_FALSE(banner->isEnabled());
    EXPECT_FALSE(app().isShown("imgBannerBack"));
}

}  // namespace
