// The talks tab: which heroines get a row and in what order, the cross-promotion row after the fourth,
// separators, previews with the player's name, unread badges, the rebuild after the LIME engine posts,
// and a tap into her talk room.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tabs/TabTalks.h"
#include "tabs/TalksCell.h"
#include "tests/TestNames.h"
#include "tests/tabs/HomeTabTestKit.h"

namespace {

using namespace hometabtest;

// The promotion row's random numbers: an app (not the social account), the first app.
constexpr std::int64_t kAppRoll = 50;
constexpr std::int64_t kFirstApp = 0;
// rows() writes this word for an item that is no heroine's row, and the expected lists use the
// same constant.
constexpr const char* kPromotion = "promotion";

class TabTalksTest : public HomeTabTest {
protected:
    TabTalksTest() {
        // The list holds a single app, so the index drawn for it can only be 0, which is what
        // kFirstApp supplies.
        manager().settingMap.set("orvel_ad", DataList{DataMap{{"icon", "icon_mivane.png"},
                                                              {"label", "おすすめ"},
                                                              {"title", "別のアプリ"},
                                                              {"url_android", "https://example.com/app"}}});
        // The numbers are used up in the order queued: first the choice between app and social
        // account, then the choice of the app. Swapped, they would answer the wrong questions.
        random().queueInts({kAppRoll, kFirstApp});
    }

    TabTalks* open() {
        // The tab is kept in tab_, which rows() and cell() read, so open() must come before them.
        // A test may open the tab again; the helpers then look at the newer one.
        tab_ = dynamic_cast<TabTalks*>(show<TabTalks>(Common::kSceneTalks));
        EXPECT_NE(tab_, nullptr);
        return tab_;
    }
    // The list below its title row: each heroine's name, or "promotion" for the cross-promotion row.
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        const std::vector<engine::Node*> items = tab_->listView->getItems();
        // Starts at 1 to pass over the title. An item that is no TalksCell counts as the
        // promotion, and a heroine's name is what follows the four letters of "talk": "talkDuzave"
        // gives "Duzave".
        for (std::size_t i = 1; i < items.size(); ++i) {
            auto* cell = dynamic_cast<TalksCell*>(items[i]);
            names.push_back(cell ? cell->getName().substr(std::string("talk").size()) : kPromotion);
        }
        return names;
    }
    TalksCell* cell(int id) const {
        for (engine::Node* item : tab_->listView->getItems())
            if (item->getName() == keyOf("talk", id)) return dynamic_cast<TalksCell*>(item);
        // A missing row is recorded as a failure and null is returned, but the test runs on.
        // Callers that go on to use the row have to check it or accept a crash.
        ADD_FAILURE() << "no row of " << Common::getCharacterName(id);
        return nullptr;
    }
    static bool hasSeparator(const TalksCell* row) {
        for (const auto& child : row->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "bar_talk.png")
                return true;
        }
        return false;
    }

    // Not owned: it points at the tab last opened and is of no use before open().
    TabTalks* tab_ = nullptr;
};

// unlocked, withLines and order hold heroine ids, while rows holds names. The order {2, 0, 3, 1}
// therefore reads Itsuki, Duzave, Mayu, Misaki.
struct RowsCase {
    const char* name;
    std::vector<int> unlocked;
    std::vector<int> withLines;  // the others' logs are empty
    std::vector<int> order;
    std::vector<std::string> rows;
    // The promotion row takes no entry here, so four heroines and a promotion give five rows but
    // four flags.
    std::vector<bool> separators;  // per heroine row
};

class TabTalksRowsTest : public TabTalksTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(TabTalksRowsTest, RowsFollowTheOrderAndTheUnlockedHeroinesWithLines) {
    const RowsCase& c = GetParam();
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        store().setBool(keyOf("characterUnlock_", id), std::ranges::count(c.unlocked, id) > 0);
        // Two lines or none: a heroine outside withLines still gets an empty log, so her case is a
        // log without lines rather than no log.
        writeLog(id, std::ranges::count(c.withLines, id) > 0 ? 2 : 0);
    }
    store().flush();
    writeOrder(c.order);
    open();

    EXPECT_EQ(rows(), c.rows);
    // Counted apart from the rows, because the promotion row is skipped and must not use up a
    // separator flag.
    std::size_t heroineRow = 0;
    for (const std::string& row : c.rows) {
        if (row == kPromotion) continue;
        ASSERT_LT(heroineRow, c.separators.size());
        EXPECT_EQ(hasSeparator(cell(Common::getCharacterId(row))), c.separators[heroineRow]) << row;
        ++heroineRow;
    }
}

// The separators go by the unlocked heroines, not by the rows shown. With four unlocked and the
// fourth without lines, Itsuki is the last row and still has one; with three unlocked, Itsuki is
// last and has none.
INSTANTIATE_TEST_SUITE_P(
    Unlocks, TabTalksRowsTest,
    ::testing::Values(
        RowsCase{"FourWithLinesPromotionFifth",
                 {0, 1, 2, 3},
                 {0, 1, 2, 3},
                 {2, 0, 3, 1},
                 {"Itsuki", "Duzave", "Mayu", "Misaki", kPromotion},
                 {true, true, true, true}},
        RowsCase{"ThreeUnlockedNoPromotionLastWithoutSeparator",
                 {0, 1, 2},
                 {0, 1, 2},
                 {1, 3, 0, 2},
                 {"Misaki", "Duzave", "Itsuki"},
                 {true, true, false}},
        RowsCase{"FourthInOrderWithoutLinesNoPromotion",
                 {0, 1, 2, 3},
                 {0, 1, 2},
                 {0, 1, 2, 3},
                 {"Duzave", "Misaki", "Itsuki"},
                 {true, true, true}},
        RowsCase{"UnlockedWithoutLinesHasNoRow", {0, 1}, {0}, {1, 0, 2, 3}, {"Duzave"}, {false}},
        RowsCase{"LockedWithLinesHasNoRow", {0}, {0, 1, 2, 3}, {3, 2, 1, 0}, {"Duzave"}, {false}},
        RowsCase{"NoOrderNoRows", {0, 1}, {0, 1}, {}, {}, {}},
        RowsCase{"HeroineNamedTwiceListedOnce", {0, 1}, {0, 1}, {1, 1, 0}, {"Misaki", "Duzave"}, {true, false}}),
    testnames::ByName());

TEST_F(TabTalksTest, PreviewPutsThePlayersNameInAndTheBadgeShowsTheUnreadCount) {
    struct Case {
        const char* preview;
        int unread;
        const char* shown;
        bool badge;
    };
    // Case i is given to heroine i, so there must be as many cases as heroines. At most three "%s"
    // are filled in: with four, the last stays as text. "%%" becomes a single "%", as in a format
    // string.
    const Case cases[] = {
        {"%sくん、おはよう", 0, "たろうくん、おはよう", false},
        {"こんにちは", 12, "こんにちは", true},
        {"%s、%s、%s、%s！", 1, "たろう、たろう、たろう、%s！", true},
        {"100%%本気", 3, "100%本気", true},
    };
    unlockOnly({kDuzave, kMisaki, kItsuki, kMayu});
    writeOrder({kDuzave, kMisaki, kItsuki, kMayu});
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        writeLog(id, 1);
        store().setString(keyOf("talkLastMessage", id), cases[id].preview);
        store().setInt(keyOf("talkUnreadNum", id), cases[id].unread);
    }
    store().flush();
    open();

    for (int id = 0; id < Common::kHeroineCount; ++id) {
        TalksCell* row = cell(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->lastMessageLabel->getString(), cases[id].shown) << cases[id].preview;
        EXPECT_EQ(row->unreadBadge->isVisible(), cases[id].badge) << cases[id].preview;
        // A hidden badge must also have empty text, so a count of 0 reads "" and not "0".
        EXPECT_EQ(row->unreadText->getString(), cases[id].badge ? std::to_string(cases[id].unread) : "");
    }
    EXPECT_EQ(cell(kMisaki)->talkerNameLabel->getString(), "みさき");
}

TEST_F(TabTalksTest, PreviewReadsOnAcrossTheStorysBreaksAndEndsInAnEllipsisWhereTheRowEnds) {
    struct Case {
        const char* line;
        const char* shown;  // nullptr: cut short, see below
    };
    // The first two lines fit once the break is dropped and are compared in full. The third is too
    // long for the row, and its breaks fall both within the part shown and after it.
    const Case cases[] = {
        {"%sくん、お店に\n忘れ物です", "たろうくん、お店に忘れ物です"},
        {"こらーっ！ それは忘れ\n物じゃないでしょ！", "こらーっ！ それは忘れ物じゃないでしょ！"},
        {"ねえ%sくん、聞いて。今日ね、坂の\nてっぺんまで走ったら、海がレモン色で、\nおもちが待ってたの", nullptr},
    };
    unlockOnly({kDuzave});
    writeOrder({kDuzave});
    writeLog(kDuzave, 1);
    for (const Case& c : cases) {
        store().setString(keyOf("talkLastMessage", kDuzave), c.line);
        store().flush();
        // The tab is opened anew for each case, so that the row is built from the preview just
        // stored.
        open();
        TalksCell* row = cell(kDuzave);
        ASSERT_NE(row, nullptr);
        const std::string& shown = row->lastMessageLabel->getString();
        EXPECT_EQ(shown.find('\n'), std::string::npos) << c.line;
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown);
        } else {
            // The start is checked past the first break, where "坂の" and "てっぺん" must join up. The
            // exact place of the cut is left open, as it depends on the width of the glyphs.
            EXPECT_TRUE(shown.starts_with("ねえたろうくん、聞いて。今日ね、坂のてっぺん")) << shown;
            EXPECT_TRUE(shown.ends_with("…")) << shown;
        }
        EXPECT_LE(row->lastMessageLabel->getContentSize().width, 420.0f) << shown;
        EXPECT_LE(row->lastMessageLabel->getContentSize().height, 55.0f) << "within the row's preview line";
    }
}

TEST_F(TabTalksTest, LinePostedWhileShownIsListedAtTheTopWithinHalfASecond) {
    unlockOnly({kDuzave, kMisaki});
    writeLog(kDuzave, 3);
    writeLog(kMisaki, 0);
    writeOrder({kDuzave, kMisaki});
    writeScript(kMisaki, {"はじめまして、%sくん"});
    store().setBool("tutorialHowToUseHeart", true);
    // Duzave's wait is far longer than the test, so she posts nothing. Misaki's wait of 1 is used
    // up by the first pass, which lets the second one post.
    store().setInt(keyOf("limeReturnTime", kDuzave), 100);
    store().setInt(keyOf("limeReturnTime", kMisaki), 1);
    store().flush();
    open();
    // Misaki is unlocked and in the order, but her log is empty, so she has no row until the
    // engine posts.
    ASSERT_EQ(rows(), std::vector<std::string>{"Duzave"});

    // The LIME engine's first pass comes 0.8 s after entry and counts her wait down; the second posts.
    advance(2.0);
    EXPECT_EQ(loggedMessages(kMisaki), (std::vector<std::string>{"はじめまして、%sくん", kClosingQuestion}));
    advance(0.5);
    // The stored order was Duzave, Misaki; the post moves Misaki to the front. Her two new lines
    // give the unread count of 2, and the later one, the closing question, is the preview.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Misaki", "Duzave"}));
    EXPECT_EQ(cell(kMisaki)->lastMessageLabel->getString(), "たろうくんは猫派？");
    EXPECT_EQ(cell(kMisaki)->unreadText->getString(), "2");
    EXPECT_FALSE(store().getBool("limeIsNewMessage", true)) << "the poll lowers the flag once it has rebuilt";
    EXPECT_EQ(app().tryFindNode("LimePushPop"), nullptr) << "no banner on the talks tab";
}

TEST_F(TabTalksTest, PollRebuildsOnlyWhenTheFlagIsUp) {
    unlockOnly({kDuzave});
    writeLog(kDuzave, 1);
    writeOrder({kDuzave});
    store().setBool("limeIsNewMessage", false);
    store().flush();
    open();
    // The reference keeps the old list alive after the tab lets go of it. Without it getParent()
    // below could read freed memory, and a new list at the same address would look like no
    // rebuild.
    const engine::RefPtr<engine::ListView> first(tab_->listView);
    advance(1.0);
    EXPECT_EQ(tab_->listView, first.get()) << "no new line, no rebuild";

    store().setBool("limeIsNewMessage", true);
    store().flush();
    advance(TabTalks::kNewMessagePollSeconds);
    EXPECT_NE(tab_->listView, first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(tab_->getChildByTag(TabTalks::kListTag), tab_->listView) << "the old list is gone, the new one in";
    EXPECT_EQ(rows(), std::vector<std::string>{"Duzave"});
}

TEST_F(TabTalksTest, TapOpensHerTalkRoomFromTheRight) {
    unlockOnly({kDuzave, kMisaki});
    writeLog(kDuzave, 1);
    writeLog(kMisaki, 1);
    // Misaki is put first, so that Duzave's row is the second. A tab that always opened the first
    // row would fail here.
    writeOrder({kMisaki, kDuzave});
    open();

    ASSERT_TRUE(app().tap("talkDuzave/rowButton"));
    app().settle();
    EXPECT_EQ(lastChange(), "LimeTalk via SlideInFromRight 0.3 s");
    EXPECT_EQ(manager().talkCharacterId, kDuzave);
    // The choice is kept both in the manager and in the store, and the test asks for both.
    EXPECT_EQ(store().getInt("nowTalkCharaId", -1), kDuzave);
}

TEST_F(TabTalksTest, TabRecordsItsSceneAndSwitchesOffItsFooterButton) {
    unlockOnly({kDuzave});
    writeOrder({kDuzave});
    open();
    EXPECT_EQ(manager().currentScene, Common::kSceneTalks);
    EXPECT_EQ(tab_->currentCharaId, GameManager::kNoCharacter);
    // Index 1 is the talks tab's own footer button. The null check stops the test before the
    // button is used.
    ASSERT_NE(tab_->footerTabButtons[1], nullptr);
    EXPECT_FALSE(tab_->footerTabButtons[1]->isEnabled());
}

}  // namespace
