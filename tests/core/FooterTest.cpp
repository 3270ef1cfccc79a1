// The header, the help overlay and the footer with its badges, on the placeholder scenes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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

// The help overlay is a child of the tab under this tag, so a null getChildByTag means that it is
// closed.
constexpr int kHelpTag = 8000;

// Builds one entry of "QuestList". Only the claimed flag in the first place varies; whether a
// quest is done comes from the counters in the store, not from this entry.
engine::DataValue quest(bool claimed) {
    return engine::DataList{engine::DataValue(claimed), engine::DataValue("text"), engine::DataValue(0),
                            engine::DataValue(1)};
}

class FooterTest : public scenetest::SceneTest {
protected:
    // The items tab's first-visit tutorial would cover the footer.
    FooterTest() { store().setBool("tutorialItemTab", true); }

    // A missing node gives a marker text, so the comparison fails with a readable message instead
    // of dereferencing null.
    std::string badgeText(const char* path) {
        auto* text = app().findAs<engine::Text>(path);
        return text ? text->getString() : "<no text>";
    }
};

// "scene" is the number the manager must hold after the tap, and "opened" the layer name that
// starts the recorded scene change.
struct TabCase {
    const char* button;
    int scene;
    const char* opened;
};

TEST_F(FooterTest, EachTabButtonOpensItsTabAtOnce) {
    for (const TabCase& c : {TabCase{"btn_Talks", 4, "TabTalks"}, TabCase{"btn_Items", 5, "TabItems"},
                             TabCase{"btn_Quests", 6, "TabQuests"}, TabCase{"btn_Mypage", 7, "TabMypage"},
                             TabCase{"btn_Friends", 3, "TabFriends"}}) {
        SCOPED_TRACE(c.button);
        show<TabFriends>(Common::kSceneFriends);
        // From the friends tab its own button is off; go through another tab for "btn_Friends".
        if (c.scene == Common::kSceneFriends) show<TabItems>(Common::kSceneItems);
        // Forgets the sounds made while the starting tab opened, so the list below holds the tap's
        // effect alone.
        app().audio().clear();
        ASSERT_TRUE(app().tap(c.button));
        app().settle();
        // "directly" stands for a change without a transition; the return buttons record "via
        // SlideInFromLeft 0.3 s" instead.
        EXPECT_EQ(lastChange(), std::string(c.opened) + " directly");
        EXPECT_EQ(manager().currentScene, c.scene);
        EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_open.ogg"});
    }
}

TEST_F(FooterTest, ShownTabSwitchesOffItsOwnButton) {
    const std::vector<const char*> buttons{"btn_Friends", "btn_Talks", "btn_Items", "btn_Quests", "btn_Mypage"};
    // Pointers to the show functions let the loop open each tab by index. This list, the button
    // names and footerTabButtons must share the order of the scene numbers, which start at the
    // friends tab: index 2 is scene 3 + 2 = 5, the items tab.
    const std::vector<Common* (FooterTest::*)(int)> tabs{&FooterTest::show<TabFriends>, &FooterTest::show<TabTalks>,
                                                         &FooterTest::show<TabItems>, &FooterTest::show<TabQuests>,
                                                         &FooterTest::show<TabMypage>};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Common* tab = (this->*tabs[i])(Common::kSceneFriends + static_cast<int>(i));
        for (std::size_t j = 0; j < buttons.size(); ++j) {
            // Each tab has exactly one button off, its own. On tab 2 "btn_Items" is disabled and
            // the other four stay enabled.
            EXPECT_EQ(tab->footerTabButtons[j]->isEnabled(), i != j) << buttons[j] << " on tab " << i;
        }
        EXPECT_EQ(tab->footerNode->getLocalZOrder(), 10);
        EXPECT_EQ(tab->footerNode->getTag(), 2001);
        // The footer's lower edge sits 100 points above the screen's bottom.
        EXPECT_FLOAT_EQ(tab->footerNode->getBoundingBox().minY(), 100.f);
    }
}

TEST_F(FooterTest, TalkBadgeSumsTheUnreadLines) {
    Common* tab = show<TabItems>(Common::kSceneItems);
    // With no unread counts stored the sum is zero, and the badge is hidden rather than showing
    // "0".
    EXPECT_FALSE(tab->talkBadge->isVisible());

    store().setInt("talkUnreadNumDuzave", 3);
    store().setInt("talkUnreadNumMayu", 2);
    // The counts changed after the tab was opened, so the badge is refreshed by hand before it is
    // read.
    tab->setUnreadNum();
    EXPECT_TRUE(app().isShown("talkBatch"));
    // The badge adds up the heroines' separate counts: 3 for Duzave and 2 for Mayu make 5.
    EXPECT_EQ(badgeText("talkBatch/Text_1"), "5");
}

TEST_F(FooterTest, QuestBadgeCountsDoneUnclaimedQuestsEveryHalfSecond) {
    // Quest 0 (first time) done and unclaimed; 1 (5 lines) claimed although done; 19 (a share) not done.
    engine::DataList quests;
    // Ids 0 to 21, so that 19 is a valid index; id 1 alone is marked as claimed.
    for (int id = 0; id < 22; ++id) quests.push_back(quest(id == 1));
    manager().saveListMap.set("QuestList", quests);
    store().setBool("questFirstTime", true);
    // Five messages complete quest 1, but its reward is already claimed, so it must not add to the
    // badge. That leaves quest 0 and a count of 1.
    store().setInt("questMessageNum", 5);

    // The quest list and the counters have to be set before the tab opens, because the first count
    // is expected without any time passing.
    Common* tab = show<TabMypage>(Common::kSceneMypage);
    EXPECT_EQ(badgeText("questBatch/Text_1"), "1");
    EXPECT_TRUE(tab->questBadge->isVisible());

    // One share completes quest 19, which is unclaimed, so the count goes from 1 to 2. Nothing
    // tells the badge; it has to notice at its next count.
    store().setInt("questSnsShareNum", 1);
    // Slightly more than the half second between two counts, so at least one falls within the
    // step.
    app().advance(engine::seconds(0.6));
    EXPECT_EQ(badgeText("questBatch/Text_1"), "2");

    // With no entries at all the count must cope with the missing ids and hide the badge, not
    // leave the earlier "2" standing.
    manager().saveListMap.set("QuestList", engine::DataList{});
    app().advance(engine::seconds(0.6));
    EXPECT_FALSE(tab->questBadge->isVisible());
}

// The gallery has a header but no footer, so both badge updates are called with a null footerNode
// and must return without touching a badge.
TEST_F(FooterTest, SceneWithoutFooterIgnoresTheBadges) {
    Common* room = show<Gallery>(Common::kSceneGallery);
    room->setUnreadNum();
    room->setQuestClearNum(0.f);
    EXPECT_EQ(room->footerNode, nullptr);
}

// One scene and the header expected on it. "open" points to the show function for that scene's
// layer, and an empty title means that the title sprite is hidden.
struct HeaderCase {
    const char* name;
    Common* (FooterTest::*open)(int);
    int scene;
    const char* title;  // "" hidden
    bool help;
    bool returnShown;
};

class HeaderTest : public FooterTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, TitlesAndButtonsFollowTheScene) {
    const HeaderCase& c = GetParam();
    // The talk room takes its title from the chosen character, here 0 for
    // "header_title_Duzave.png". The choice is set before the layer is built.
    manager().talkCharacterId = 0;
    Common* layer = (this->*c.open)(c.scene);
    ASSERT_NE(layer->headerNode, nullptr);
    EXPECT_EQ(layer->headerNode->getTag(), 2001);
    // 1136 is the height of the design screen, so the header's upper edge meets the screen's top
    // without a gap.
    EXPECT_FLOAT_EQ(layer->headerNode->getBoundingBox().maxY(), 1136.f) << "hangs from the top edge";
    EXPECT_EQ(layer->headerTitleSprite->isVisible(), std::string(c.title) != "");
    if (std::string(c.title) != "") {
        // Compares with the frame the cache holds under that name, so a sprite that is visible but
        // shows another scene's title fails too.
        EXPECT_EQ(layer->headerTitleSprite->getSpriteFrame(), engine::SpriteFrameCache::instance().frame(c.title));
    }
    EXPECT_EQ(layer->helpButton->isVisible(), c.help);
    EXPECT_EQ(app().isShown("btnReturn"), c.returnShown);
}

// The friends tab is the one row without a title. The return button belongs to the talk room and
// the gallery, the two scenes here that are not tabs.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HeaderTest,
    ::testing::Values(HeaderCase{"Friends", &FooterTest::show<TabFriends>, 3, "", true, false},
                      HeaderCase{"Talks", &FooterTest::show<TabTalks>, 4, "title_talk.png", false, false},
                      HeaderCase{"Items", &FooterTest::show<TabItems>, 5, "title_item.png", false, false},
                      HeaderCase{"Quests", &FooterTest::show<TabQuests>, 6, "title_quest.png", true, false},
                      HeaderCase{"Mypage", &FooterTest::show<TabMypage>, 7, "title_mypage.png", false, false},
                      // The talk room's help button is the one of its message bar.
                      HeaderCase{"TalkRoomOfDuzave", &FooterTest::show<LimeTalk>, 8, "header_title_Duzave.png", true,
                                 true},
                      HeaderCase{"Gallery", &FooterTest::show<Gallery>, 10, "title_gallery.png", false, true}),
    testnames::ByName());

// One scene together with the name of the node that stands directly over its banner strip.
struct StripCase {
    const char* name;
    Common* (FooterTest::*open)(int);
    int scene;
    const char* above;  // what stands on the banner's strip
};

class BannerStripTest : public FooterTest, public ::testing::WithParamInterface<StripCase> {};

// No empty strip under the footer or the talk room's message bar: the stand-in fills it edge to edge.
TEST_P(BannerStripTest, TheBannerStandInFillsTheStripUnderTheBar) {
    using engine::testing::worldRect;
    const StripCase& c = GetParam();
    // The talk room row needs a character before its layer opens; the tabs are opened with the
    // same setting.
    manager().talkCharacterId = 0;
    (this->*c.open)(c.scene);
    ASSERT_TRUE(app().isShown(Common::kBannerStandInName));
    // Both rectangles are taken in world coordinates, as positions relative to different parents
    // could not be compared.
    const engine::Rect strip = worldRect(*app().findNode(Common::kBannerStandInName));
    const engine::Rect bar = worldRect(*app().findNode(c.above));
    EXPECT_FLOAT_EQ(strip.minX(), 0.0f);
    EXPECT_FLOAT_EQ(strip.maxX(), engine::Director::instance().getVisibleSize().width);
    EXPECT_FLOAT_EQ(strip.minY(), 0.0f);
    // The strip may reach behind the bar but must not end below it. For a bar whose lower edge is
    // at 100, a strip of 100 or 110 passes and one of 99 leaves a visible gap.
    EXPECT_GE(strip.maxY(), bar.minY()) << "nothing shows between the strip and the bar";
}

// The five tabs are measured against the footer, the talk room against its message bar.
INSTANTIATE_TEST_SUITE_P(Scenes, BannerStripTest,
                         ::testing::Values(StripCase{"Friends", &FooterTest::show<TabFriends>, 3, "Footer"},
                                           StripCase{"Talks", &FooterTest::show<TabTalks>, 4, "Footer"},
                                           StripCase{"Items", &FooterTest::show<TabItems>, 5, "Footer"},
                                           StripCase{"Quests", &FooterTest::show<TabQuests>, 6, "Footer"},
                                           StripCase{"Mypage", &FooterTest::show<TabMypage>, 7, "Footer"},
                                           StripCase{"TalkRoomOfDuzave", &FooterTest::show<LimeTalk>, 8,
                                                     "message_bar_1"}),
                         testnames::ByName());

// The return button is already hidden on this tab; here both the button and its separate image
// must be disabled as well, so neither can react to a touch.
TEST_F(FooterTest, MypageDisablesTheReturnButton) {
    show<TabMypage>(Common::kSceneMypage);
    EXPECT_FALSE(app().findAs<engine::Widget>("btnReturn")->isEnabled());
    EXPECT_FALSE(app().findAs<engine::Widget>("imgReturn")->isEnabled());
}

TEST_F(FooterTest, TalkRoomReturnForgetsTheHeroineEverywhere) {
    manager().talkCharacterId = 2;
    // The current heroine is held twice, in the manager and in the store. Both start at 2, so a
    // return that resets only one of them is caught.
    store().setInt("nowTalkCharaId", 2);
    show<LimeTalk>(Common::kSceneLimeTalk);
    app().audio().clear();
    ASSERT_TRUE(app().tap("btnReturn"));
    // Lets the slide finish, so the checks see the state after the scene change and not the middle
    // of it.
    app().settle();
    EXPECT_EQ(lastChange(), "TabTalks via SlideInFromLeft 0.3 s");
    EXPECT_EQ(manager().talkCharacterId, GameManager::kNoCharacter);
    EXPECT_EQ(store().getInt("nowTalkCharaId"), GameManager::kNoCharacter);
    EXPECT_TRUE(app().audio().effectsPlayed().empty()) << "the return buttons make no sound";
}

TEST_F(FooterTest, GalleryReturnGoesToMypage) {
    // A heroine is set so that the reset to kNoCharacter below shows a real change and not merely
    // an untouched start value.
    manager().talkCharacterId = 2;
    show<Gallery>(Common::kSceneGallery);
    ASSERT_TRUE(app().tap("btnReturn"));
    app().settle();
    EXPECT_EQ(lastChange(), "TabMypage via SlideInFromLeft 0.3 s");
    EXPECT_EQ(manager().talkCharacterId, GameManager::kNoCharacter);
}

TEST_F(FooterTest, HelpPagesTurnUntilTheLastOneCloses) {
    // Past the first visit, whose heart tutorial keeps the help button off.
    store().setBool("tutorialHowToUseHeart", true);
    Common* tab = show<TabFriends>(Common::kSceneFriends);
    // The second round proves that closing leaves nothing behind: the overlay must open again at
    // the first page, not at the last one shown.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        app().audio().clear();
        ASSERT_TRUE(app().tap("btnHint"));
        EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_open.ogg"});
        ASSERT_NE(tab->getChildByTag(kHelpTag), nullptr);
        // Far above the footer's order of 10, so the overlay covers the tab buttons while it is
        // open.
        EXPECT_EQ(tab->getChildByTag(kHelpTag)->getLocalZOrder(), 130);
        EXPECT_TRUE(app().isShown("nodeFriendTab/Node_1"));
        // A scene with pages is closed by paging to the end, so the separate close button stays
        // hidden.
        EXPECT_FALSE(app().isShown("help/Button_1"));
        // The same button is tapped three times: the first tap goes from page 1 to 2, the second
        // from 2 to 3, and the third removes the overlay.
        ASSERT_TRUE(app().tap("nodeFriendTab/btn"));
        EXPECT_FALSE(app().isShown("nodeFriendTab/Node_1"));
        EXPECT_TRUE(app().isShown("nodeFriendTab/Node_2"));
        ASSERT_TRUE(app().tap("nodeFriendTab/btn"));
        EXPECT_TRUE(app().isShown("nodeFriendTab/Node_3"));
        ASSERT_TRUE(app().tap("nodeFriendTab/btn"));
        EXPECT_EQ(tab->getChildByTag(kHelpTag), nullptr) << "the third tap finds no fourth page";
    }
}

TEST_F(FooterTest, SceneWithoutPagesGetsTheCloseButtonOnly) {
    Common* tab = show<TabTalks>(Common::kSceneTalks);
    EXPECT_FALSE(app().isShown("btnHint"));
    // The order matters: setHelpSprite attaches the tap handler only to a visible button, so the
    // button is shown first and the handler set up again.
    tab->helpButton->setVisible(true);
    tab->setHelpSprite();
    ASSERT_TRUE(app().tap("btnHint"));
    // Without pages there is no paging button, so this button is the way to close the overlay.
    EXPECT_TRUE(app().isShown("Button_1"));
    ASSERT_TRUE(app().tap("Button_1"));
    EXPECT_EQ(tab->getChildByTag(kHelpTag), nullptr);
}

// The reverse order of the test above: setHelpSprite runs while the button is hidden, and showing
// it later does not attach a handler. The tap itself reaches the button, yet no overlay opens.
TEST_F(FooterTest, HiddenHelpButtonGetsNoHandler) {
    Common* tab = show<TabItems>(Common::kSceneItems);
    tab->setHelpSprite();
    tab->helpButton->setVisible(true);
    ASSERT_TRUE(app().tap("btnHint"));
    EXPECT_EQ(tab->getChildByTag(kHelpTag), nullptr);
}

// The help texts move down by the missing height on screens shorter than the design.
struct ShortScreenCase {
    const char* name;
    float height;
    // The expected move is the design height less the screen height and never negative: 1136 - 960
    // = 176, while 1280 gives 0. Half a missing point, at 1135.5, also moves nothing.
    float shift;
};

class ShortScreenTest : public scenetest::SceneTest, public ::testing::WithParamInterface<ShortScreenCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the screen size for the base class here.
    ShortScreenTest() : SceneTest({640.f, GetParam().height}) {}
};

TEST_P(ShortScreenTest, HelpTextsMoveDownByTheMissingHeight) {
    // A second copy of the layout, loaded directly and never shown, supplies the unshifted
    // positions. Reading them from the open overlay would compare the shifted values with
    // themselves.
    engine::RefPtr<engine::Node> reference(engine::LayoutLoader::load("res/help.csb"));
    const float designY = reference->findNode("nodeFriendTab/Node_1/text_help_friend_1_16")->getPosition().y;
    // A text from the second page as well, to show that the move is not limited to the page that
    // opens first.
    const float otherPageY = reference->findNode("nodeFriendTab/Node_2/text_help_friend_3")->getPosition().y;
    store().setBool("tutorialHowToUseHeart", true);
    show<TabFriends>(Common::kSceneFriends);
    ASSERT_TRUE(app().tap("btnHint"));
    EXPECT_FLOAT_EQ(app().findNode("nodeFriendTab/Node_1/text_help_friend_1_16")->getPosition().y,
                    designY - GetParam().shift);
    // Page 2 is still hidden at this point, so its texts must be moved when the overlay opens and
    // not when the page is turned.
    EXPECT_FLOAT_EQ(app().findNode("nodeFriendTab/Node_2/text_help_friend_3")->getPosition().y,
                    otherPageY - GetParam().shift);
}

// Covers a shorter screen, the exact design height, a taller one and a fraction just below the
// design, where a shift would be easiest to get wrong.
INSTANTIATE_TEST_SUITE_P(Heights, ShortScreenTest,
                         ::testing::Values(ShortScreenCase{"Height960", 960.f, 176.f},
                                           ShortScreenCase{"Design", 1136.f, 0.f},
                                           ShortScreenCase{"Taller", 1280.f, 0.f},
                                           ShortScreenCase{"HalfPointShort", 1135.5f, 0.f}),
                         testnames::ByName());

}  // namespace
