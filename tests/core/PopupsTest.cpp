// The shared popups: the notice, the new-message banner and its tap, the story event's interruption
// question and its two buttons.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LimePushPop.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

// Opens the shared popups on shown scenes, finds them by their tags and checks texts, stacking,
// sounds and the scene change that follows a tap. Tests of the interruption question start from
// showEvent(), which prepares the title list and the stored episode its title is taken from. Time
// passes only through the app helper's frames and advance calls, so the banner's slide and its
// countdown can be checked at exact moments. Sounds are cleared just before a tap, which leaves
// only that tap's own effects to compare.
constexpr int kNoticeTag = 5508;
constexpr int kBannerTag = 9999;
constexpr int kInterruptionTag = 5506;
constexpr int kMisaki = 1;
const std::vector<std::string> kCloseSound{"se_close.ogg"};
const std::vector<std::string> kDecideSound{"se_decide.ogg"};

using scenetest::hungText;

// The popup reads the title at index 1; index 0 is only filled to keep it there.
engine::DataValue titled(const char* title) { return engine::DataList{engine::DataValue(0), engine::DataValue(title)}; }

class PopupsTest : public scenetest::SceneTest {
protected:
    // The story event's scene as the popups see it: scene 9, showing Duzave's event.
    Common* showEvent(int episode, bool finalJudge) {
        engine::DataList titles;
        for (const char* title : {"t0", "t1", "t2", "t3", "t4", "t5"}) titles.push_back(titled(title));
        // The seventh entry, index 6, is a pair instead of a single title: the good ending's
        // first, then the bad one's.
        titles.push_back(engine::DataList{titled("good"), titled("bad")});
        manager().settingMap.set("episodeTitleList", engine::DataMap{{"Duzave", titles}});
        store().setInt("talkNowEpisodeNum_Duzave", episode);
        store().setBool("finalJudgeDuzave", finalJudge);
        Common* event = show<Common>(Common::kSceneEvent);
        // Must be set before a question is created, since it selects both the title list and the
        // stored episode number.
        event->currentCharaName = "Duzave";
        return event;
    }
};

TEST_F(PopupsTest, NoticeShowsItsTextsAndClosesWithOk) {
    // The plain base: the items tab's own diamond counter shares the notice's tag.
    Common* tab = show<Common>(Common::kSceneItems);
    tab->createNormalPop("タイトル", "一行目\n二行目");
    engine::Node* notice = tab->getChildByTag(kNoticeTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 114);
    EXPECT_EQ(hungText(app().findNode("Node_1/label")), "タイトル");
    EXPECT_EQ(hungText(app().findNode("Node_1/label2")), "一行目\n二行目");
    EXPECT_EQ(app().findAs<engine::Text>("Node_1/label")->getString(), "") << "only the new label shows";

    app().audio().clear();
    ASSERT_TRUE(app().tap("Node_1/btnOk"));
    // Looked up by tag again, because the notice pointer may no longer be valid once the popup has
    // been removed.
    EXPECT_EQ(tab->getChildByTag(kNoticeTag), nullptr);
    EXPECT_EQ(app().audio().effectsPlayed(), kCloseSound);
}

TEST_F(PopupsTest, SecondNoticeLiesAboveTheFirstAndClosesFirst) {
    Common* tab = show<Common>(Common::kSceneItems);
    tab->createNormalPop("first", "");
    tab->createNormalPop("second", "");
    // Both notices have the same tag and the same child names, so the tap has to reach the upper
    // one.
    ASSERT_TRUE(app().tap("Node_1/btnOk"));
    engine::Node* left = tab->getChildByTag(kNoticeTag);
    ASSERT_NE(left, nullptr);
    // Searches inside the remaining notice. Its text is what tells the two apart.
    EXPECT_EQ(hungText(Common::findByName(left, "label")), "first");
    ASSERT_TRUE(app().tap("Node_1/btnOk"));
    EXPECT_EQ(tab->getChildByTag(kNoticeTag), nullptr);
}

TEST_F(PopupsTest, BannerShowsTheFaceAndItsTapOpensHerTalkRoom) {
    Common* tab = show<TabFriends>(Common::kSceneFriends);
    tab->createPushPop(kMisaki);
    // The cast gives null if another kind of node has this tag, and the check below then ends the
    // test.
    auto* banner = dynamic_cast<LimePushPop*>(tab->getChildByTag(kBannerTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), 999);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(0.f, 1136.f));
    EXPECT_EQ(banner->bannerIcon->getSpriteFrame(),
              engine::SpriteFrameCache::instance().frame("CharaIcon/icon_Misaki.png"));
    // The slide is over after 0.3 s. The root has then moved down by its own height from the
    // banner's place at y = 1136.
    app().advance(engine::seconds(0.3));
    EXPECT_EQ(banner->bannerRoot->getPosition(), engine::Vec2(0.f, -banner->bannerRoot->getContentSize().height))
        << "slid down into view";

    app().audio().clear();
    ASSERT_TRUE(app().tap("pushPop/Button_1"));
    // The scene change is carried out in the frames after the tap.
    app().frames(2);
    EXPECT_EQ(lastChange(), "LimeTalk via SlideInFromTop 0.3 s");
    // The heroine must be in the manager as well as in the store.
    EXPECT_EQ(manager().talkCharacterId, kMisaki);
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kMisaki);
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
    EXPECT_TRUE(app().audio().effectsPlayed().empty()) << "the tap makes no sound";
}

TEST_F(PopupsTest, BannerLeavesAfterFourSecondsThatItWasNotHeld) {
    Common* tab = show<TabItems>(Common::kSceneItems);
    tab->createPushPop(kMisaki);
    // The banner counts whole seconds: 1 and 2 come before the press at 2.5 s, the ticks at 3 to 6
    // s fall into the hold and do not count, and those at 7 and 8 s bring the count to four.
    app().advance(engine::seconds(2.5));
    ASSERT_TRUE(app().press("Button_1"));
    app().advance(engine::seconds(4.0));
    // A cancel ends the hold without a tap, which would have opened the talk room.
    app().cancel();
    // Now at 7.4 s, with a count of three.
    app().advance(engine::seconds(0.9));
    EXPECT_NE(tab->getChildByTag(kBannerTag), nullptr) << "held from 2.5 s to 6.5 s, the count stopped at 2";
    app().advance(engine::seconds(0.7));
    EXPECT_NE(tab->getChildByTag(kBannerTag), nullptr) << "sliding out after the fourth tick at 8 s";
    // Now at 8.3 s: the slide out that began at 8 s has ended and the banner is removed. At 8.1 s
    // it was still there.
    app().advance(engine::seconds(0.2));
    EXPECT_EQ(tab->getChildByTag(kBannerTag), nullptr);
}

TEST_F(PopupsTest, BannerTapDuringAStoryEventAsksFirst) {
    Common* event = showEvent(2, false);
    // Cleared first, so that the true read after the restart button shows the lock was set on the
    // way.
    event->navigationLocked = false;
    event->createPushPop(kMisaki);
    app().advance(engine::seconds(0.3));
    ASSERT_TRUE(app().tap("Button_1"));
    app().frames(2);
    EXPECT_EQ(lastChange(), "Common directly") << "no scene change yet";
    engine::Node* popup = event->getChildByTag(kInterruptionTag);
    ASSERT_NE(popup, nullptr);
    // Below the 114 of a notice, so a notice opened on the same scene lies above the question.
    EXPECT_EQ(popup->getLocalZOrder(), 112);
    EXPECT_EQ(hungText(app().findNode("Node_1/label1")), "イベント\n「t3」\n中断してもよろしいですか？")
        << "titled with Duzave's event, not the banner's heroine's";
    EXPECT_EQ(hungText(app().findNode("Node_1/label3")), "再開はトークルームより行うことができます");

    app().audio().clear();
    ASSERT_TRUE(app().tap("Node_1/btnRestart"));
    EXPECT_TRUE(event->navigationLocked);
    app().frames(2);
    // Leaving an event goes through the loading scene, unlike the banner's direct slide from a
    // tab. The manager already names the talk room as the current scene by then.
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s");
    EXPECT_EQ(manager().talkCharacterId, kMisaki);
    EXPECT_EQ(store().getInt("nowTalkCharaId"), kMisaki);
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
    EXPECT_EQ(app().audio().effectsPlayed(), kDecideSound);
}

TEST_F(PopupsTest, InterruptionCancelLetsTheEventGoOn) {
    Common* event = showEvent(1, false);
    // Opens the question directly, without a banner in between.
    event->createInterruptionPop(kMisaki);
    app().audio().clear();
    ASSERT_TRUE(app().tap("Node_1/btnCancel"));
    EXPECT_EQ(event->getChildByTag(kInterruptionTag), nullptr);
    EXPECT_EQ(app().audio().effectsPlayed(), kCloseSound);
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
}

// The notice and the question clear their holder's own text; the hint leaves the layout's as it is.
TEST_F(PopupsTest, HungLabelClearsItsHolderOnlyWhenAsked) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        // The holder is in no scene, so this reference is what keeps it alive during the checks.
        engine::RefPtr<engine::Text> holder(engine::Text::create("from the layout"));
        engine::Label* label = Common::createWithFont("drawn", "fonts/myFont_b_30.fnt", 30);
        Common::hangLabel(holder.get(), label, clear);
        EXPECT_EQ(label->getParent(), holder.get());
        EXPECT_EQ(holder->getString(), clear ? "" : "from the layout");
    }
}

// The first line of the notice's and the interruption question's title stands in the panel's pink
// band (the top 64 points of the popup frame, below its 4-point rim), not across its lower edge.
TEST_F(PopupsTest, TitlesStandInThePanelsPinkBand) {
    constexpr float kRim = 4.0f;
    constexpr float kBand = 64.0f;
    struct Case {
        const char* what;
        std::function<void(Common*)> open;
        const char* holder;
        // Lines in the whole title, needed to work out where the first one stands.
        int lines;
    };
    const Case cases[] = {
        {"notice", [](Common* scene) { scene->createNormalPop("使用できない文字が含まれています。", ""); },
         "Node_1/label", 1},
        {"interruption", [](Common* scene) { scene->createInterruptionPop(kMisaki); }, "Node_1/label1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Common* event = showEvent(1, false);
        c.open(event);
        engine::Node* holder = app().findNode(c.holder);
        ASSERT_NE(holder, nullptr);
        ASSERT_FALSE(holder->getChildren().empty());
        // The drawn label is hung into the holder last, so it is the last child.
        const engine::Rect title = engine::testing::worldRect(*holder->getChildren().back());
        const engine::Rect panel = engine::testing::worldRect(*app().findNode("Node_1"));
        // The middle of the first line, half a line below the title's top. A three-line title 120
        // high has lines of 40, so this is 120 / 6 = 20 below the top.
        const float firstLine = title.maxY() - title.size.height / static_cast<float>(2 * c.lines);
        EXPECT_LE(firstLine, panel.maxY() - kRim);
        // The middle must lie between 4 and 68 points below the panel's top.
        EXPECT_GE(firstLine, panel.maxY() - kRim - kBand);
        EXPECT_TRUE(engine::testing::encloses(panel, title));
    }
}

struct TitleCase {
    const char* name;
    int episode;
    // Decides between the two endings of episode 4; the cases for other episodes leave it false.
    bool finalJudge;
    const char* title;
};

// Takes showEvent() from the popup fixture and adds the case parameter.
class InterruptionTitleTest : public PopupsTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(InterruptionTitleTest, NamesTheEventOfTheEpisode) {
    Common* event = showEvent(GetParam().episode, GetParam().finalJudge);
    event->createInterruptionPop(kMisaki);
    EXPECT_EQ(hungText(app().findNode("Node_1/label1")),
              std::string("イベント\n「") + GetParam().title + "」\n中断してもよろしいですか？");
}

// Episodes 1 to 3 use index 2 * n - 1, so 2 gives t3. Episode 4 uses the pair at index 6, and 0 is
// itself the index. Episode 9 lies beyond the seven entries and leaves the brackets in the text
// empty.
INSTANTIATE_TEST_SUITE_P(Episodes, InterruptionTitleTest,
                         ::testing::Values(TitleCase{"First", 1, false, "t1"}, TitleCase{"Second", 2, false, "t3"},
                                           TitleCase{"Third", 3, false, "t5"}, TitleCase{"FinalGood", 4, true, "good"},
                                           TitleCase{"FinalBad", 4, false, "bad"},
                                           TitleCase{"OtherNumberIsTheIndex", 0, false, "t0"},
                                           TitleCase{"BeyondTheListIsEmpty", 9, false, ""}),
                         testnames::ByName());

}  // namespace
