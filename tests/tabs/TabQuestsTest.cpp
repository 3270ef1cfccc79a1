// The quests tab: taking the shipped list, the rows, claims per reward type, the refusals, a failed
// or refused write, and the footer badge; and the conditions the tab asks. Shipped and working save
// lists are the tests' own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InAppPurchaseBridge.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Touch.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tabs/TabQuests.h"
#include "tests/tabs/TabsTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

// An entry is a positional list: claimed flag, text, reward type, count. The flag sits at index 0,
// which is where claimedOnDisk and claimedInMemory read it, so a change of order here must be
// followed there.
DataValue quest(bool claimed, const char* text, int rewardType, int count) {
    return DataList{claimed, text, rewardType, count};
}
// Each of the four heroines starts with both endings at 0, so no ending quest holds until a test
// raises a value. A test that wants one edits its own copy, since a fresh map is built per call.
DataMap clearList() {
    DataMap records;
    for (const char* name : {"Duzave", "Misaki", "Itsuki", "Mayu"}) records.set(name, DataMap{{"Good", 0}, {"Bad", 0}});
    return records;
}
DataMap saveList(DataList quests) { return {{"QuestList", std::move(quests)}, {"clearList", clearList()}}; }

// Quest 0 holds after the first answer, 1 after five, 19 after the first share.
const DataList kShipped = {quest(false, "はじめて返信する", 0, 5), quest(false, "5回返信する", 1, 2),
                           quest(false, "はじめての返信(2)", 2, 3)};

class TabQuestsTest : public tabstest::TabsTest {
protected:
    // The shipped list is laid down before any test body runs. The working copy is left to each
    // test, because whether one exists, and what it holds, is what the tests vary.
    TabQuestsTest() { putResource("saveList.plist", saveList(kShipped)); }

    // A returning player's save list, in the file and in the working copy.
    void returning(DataList quests, bool taken = true) {
        // The file is written first and then read back through getSaveList, so the copy in memory
        // and the one on disk start out equal. Only then can claimedInMemory and claimedOnDisk
        // tell what a claim changed.
        putWorking("saveList.plist", saveList(std::move(quests)));
        manager().saveListMap = Common::getSaveList();
        store().setBool("tutorialQuestTab", taken);
    }
    // The cast gives null if another kind of scene came up, and the tests use the result without
    // checking it, so such a failure ends in a crash rather than in a failed expectation.
    TabQuests* showTab() { return dynamic_cast<TabQuests*>(show<TabQuests>(Common::kSceneQuests)); }
    // Row 0 is the title; quest i is row i + 1.
    engine::Node* questRow(TabQuests* tab, std::size_t id) { return tab->listView->getItem(id + 1); }
    static engine::Button* claimButton(engine::Node* row) {
        return dynamic_cast<engine::Button*>(Common::findByName(row, "Button_1"));
    }
    // Only the direct children of the row's first child are searched, and the mark is known by its
    // frame name. The row must have at least one child, as front() on an empty list is undefined.
    static bool hasClearMark(engine::Node* row) {
        for (const auto& child : row->getChildren().front()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "icon_quest_clear.png")
                return true;
        }
        return false;
    }
    static bool claimedOnDisk(std::size_t id) {
        return working("saveList.plist").get("QuestList").at(id).at(0).asBool();
    }
    // Reads the manager's map, not the file. The tests ask both, since a claim that reached only
    // one of them would be lost or come back on the next run.
    static bool claimedInMemory(std::size_t id) { return manager().saveListMap.get("QuestList").at(id).at(0).asBool(); }
    // Diamonds are counted through the purchase bridge, while both drinks are read with
    // Common::getItemNum. That is why ClaimCase marks the diamonds with a null key.
    static int diamonds() { return Zivov::InAppPurchaseBridge::getInstance()->getItemCount("point"); }
};

TEST_F(TabQuestsTest, TheFirstVisitTakesTheShippedListAndKeepsTheClearRecords) {
    DataMap records = clearList();
    // The 85 is a marker: if taking the shipped quests replaced the whole save list instead of its
    // "QuestList" part, Misaki's record would fall back to 0.
    records["Misaki"].map().set("Good", 85);
    // The file is written by hand here, as returning() would set "tutorialQuestTab", and this test
    // needs that flag not yet set and sees the tab raise it.
    putWorking("saveList.plist", {{"QuestList", DataList{}}, {"clearList", records}});
    manager().saveListMap = Common::getSaveList();

    TabQuests* tab = showTab();

    EXPECT_EQ(manager().saveListMap.get("QuestList"), DataValue(kShipped));
    EXPECT_EQ(working("saveList.plist").get("QuestList"), DataValue(kShipped));
    EXPECT_EQ(working("saveList.plist").get("clearList").get("Misaki").get("Good").asInt(), 85);
    EXPECT_TRUE(store().getBool("tutorialQuestTab"));
    EXPECT_EQ(manager().currentScene, Common::kSceneQuests);
    // Three shipped quests and the title row make 1 + 3 = 4 items.
    ASSERT_EQ(tab->listView->getItemCount(), 1 + kShipped.size());
    EXPECT_EQ(tabstest::hungText(Common::findByName(questRow(tab, 1), "Text_1")), "5回返信する");
}

TEST_F(TabQuestsTest, LaterVisitsKeepTheClaimsAndAnEmptyListIsFilledAgain) {
    // Two quests against the shipped three: if the shipped list were taken again, the size below
    // would be 3 and the first claim would be gone.
    returning({quest(true, "済み", 0, 5), quest(false, "まだ", 0, 1)});
    showTab();
    EXPECT_TRUE(claimedInMemory(0));
    EXPECT_EQ(manager().saveListMap.get("QuestList").asList().size(), 2u);

    // The flag says the list was already taken, yet the list is empty. The tab must go by the list
    // as well, or this player would see no quests at all.
    returning({}, true);
    showTab();
    EXPECT_EQ(manager().saveListMap.get("QuestList"), DataValue(kShipped));
}

TEST_F(TabQuestsTest, RowsShowTheirRewardAndWhetherTheyCanBeClaimed) {
    // This makes quest 0's condition hold for the whole test. returning() does not touch it, so it
    // still counts for the single-quest list at the end, whose button is expected in white.
    store().setBool("questFirstTime", true);
    returning({quest(true, "済み", 0, 5), quest(false, "返信", 1, 2), quest(false, "はじめて", 2, 7)});
    TabQuests* tab = showTab();

    EXPECT_FALSE(claimButton(questRow(tab, 0))->isVisible());
    EXPECT_TRUE(hasClearMark(questRow(tab, 0)));

    // Quest 1 (five answers) does not hold: grey, yet it still answers a tap.
    engine::Button* unmet = claimButton(questRow(tab, 1));
    EXPECT_EQ(unmet->getColor(), (engine::Color3B{128, 128, 128}));
    EXPECT_TRUE(unmet->isTouchEnabled());
    auto* icon = dynamic_cast<engine::Sprite*>(Common::findByName(unmet, "Sprite_1"));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getSpriteFrame()->getName(), "icon_quest_drink2.png");
    EXPECT_EQ(tabstest::hungText(unmet), "2");

    // Quest 2's text is only text here: the condition is that of id 2 (fifteen answers).
    EXPECT_EQ(claimButton(questRow(tab, 2))->getColor(), (engine::Color3B{128, 128, 128}));

    // The bar separates a row from the next, so the last row has none: with three quests row 0
    // shows it and row 2 does not. With a single quest, further down, row 0 is itself the last and
    // loses it.
    EXPECT_TRUE(Common::findByName(questRow(tab, 0), "bar_talk_1")->isVisible());
    EXPECT_FALSE(Common::findByName(questRow(tab, 2), "bar_talk_1")->isVisible());

    returning({quest(false, "ひとつだけ", 0, 1)});
    tab = showTab();
    EXPECT_FALSE(Common::findByName(questRow(tab, 0), "bar_talk_1")->isVisible());
    EXPECT_EQ(claimButton(questRow(tab, 0))->getColor(), engine::Color3B::kWhite);
}

struct ClaimCase {
    int rewardType;
    const char* popupText;
    const char* popupIcon;
    const char* countKey;  // null: the diamonds
};

TEST_F(TabQuestsTest, AClaimGrantsEachRewardTypeOnceAndIsWrittenFirst) {
    for (const ClaimCase& c : {ClaimCase{0, "ダイヤ 4コ", "icon_diamond.png", nullptr},
                               ClaimCase{1, "スタミナドリンコ 4コ", "icon_stamina.png", "itemEventDrinkNum"},
                               ClaimCase{2, "エナジードリンコ 4コ", "icon_drink.png", "itemEnergyDrinkNum"}}) {
        SCOPED_TRACE(c.rewardType);
        // The lambda holds a reference to the loop's case, which is fine as it is called only
        // within the same pass. It gives one way of counting for all three rewards.
        const auto owned = [&c] { return c.countKey ? Common::getItemNum(c.countKey) : diamonds(); };
        store().setBool("questFirstTime", true);
        // Each pass puts back an unclaimed quest 0, since the pass before left it claimed. The
        // amounts owned are not reset, so the check is made against the count taken just before
        // the claim.
        returning({quest(false, "はじめて", c.rewardType, 4)});
        const int before = owned();
        TabQuests* tab = showTab();
        // Cleared after the tab is up, so that the exact comparison below sees only the sounds of
        // the tap: one "se_decide.ogg" and nothing else.
        app().audio().clear();

        ASSERT_TRUE(app().tap("Button_1"));

        EXPECT_EQ(owned(), before + 4);
        EXPECT_TRUE(claimedOnDisk(0));
        EXPECT_TRUE(claimedInMemory(0));
        EXPECT_EQ(tabstest::hungText(app().findNode("questClearPop/label1")), c.popupText);
        EXPECT_EQ(tabstest::hungText(app().findNode("questClearPop/label2")), "を受け取りました。");
        auto* icon = app().findAs<engine::Sprite>("questClearPop/imgIcon");
        EXPECT_EQ(icon->getSpriteFrame()->getName(), c.popupIcon);
        EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_decide.ogg"});
        // The row changes in place: the same tab, not shown again, must hide the button and gain
        // the mark, so that the quest cannot be tapped a second time.
        EXPECT_FALSE(claimButton(questRow(tab, 0))->isVisible());
        EXPECT_TRUE(hasClearMark(questRow(tab, 0)));

        ASSERT_TRUE(app().tap("questClearPop/btnOk"));
        EXPECT_EQ(app().tryFindNode("questClearPop"), nullptr);
    }
}

TEST_F(TabQuestsTest, UnmetConditionsAndUnknownRewardsAreRefusedAndStayOpen) {
    // Quest 0 unmet; quest 0 met with a reward the game does not know.
    for (const bool met : {false, true}) {
        SCOPED_TRACE(met);
        store().setBool("questFirstTime", met);
        // The two passes fail for different reasons. With met false the reward is type 0, which is
        // valid, but the condition does not hold; with met true the condition holds and the reward
        // is type 9, which is none of 0, 1 and 2.
        returning({quest(false, "はじめて", met ? 9 : 0, 4)});
        showTab();
        app().audio().clear();
        const int before = diamonds();

        ASSERT_TRUE(app().tap("Button_1"));

        EXPECT_EQ(tabstest::hungText(app().findNode("noticePop/label")), "受け取れませんでした。");
        EXPECT_EQ(tabstest::hungText(app().findNode("noticePop/label2")), "(クエストを確認してください。)");
        EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_close.ogg"});
        EXPECT_FALSE(claimedOnDisk(0));
        EXPECT_FALSE(claimedInMemory(0));
        EXPECT_EQ(diamonds(), before);
        // The button must survive the refusal, because the player may meet the condition later and
        // has to be able to try again.
        EXPECT_TRUE(app().isShown("Button_1"));
    }
}

TEST_F(TabQuestsTest, AFailedWriteGrantsNothingAndSaysSo) {
    store().setBool("questFirstTime", true);
    returning({quest(false, "はじめて", 0, 4)});
    showTab();
    app().audio().clear();
    engine::testing::LogRecorder log;

    // Writes fail only around the tap. The save list and the tab were set up before it, and the
    // retry at the end of the test needs a working disk.
    engine::FileSystem::instance().setFailWrites(true);
    ASSERT_TRUE(app().tap("Button_1"));
    engine::FileSystem::instance().setFailWrites(false);

    EXPECT_TRUE(log.contains("no", engine::LogLevel::Info));
    EXPECT_EQ(diamonds(), 0);
    // The flag in memory must stay down too. Had it been raised before the write failed, the quest
    // would look claimed for the rest of the run though nothing was granted.
    EXPECT_FALSE(claimedInMemory(0));
    EXPECT_FALSE(claimedOnDisk(0));
    EXPECT_EQ(app().tryFindNode("questClearPop"), nullptr);
    EXPECT_EQ(tabstest::hungText(app().findNode("noticePop/label")), "受け取れませんでした。");
    EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_close.ogg"});
    EXPECT_TRUE(app().isShown("Button_1"));

    // Once the disk takes writes again, the same claim goes through.
    ASSERT_TRUE(app().tap("noticePop/btnOk"));
    ASSERT_TRUE(app().tap("Button_1"));
    // The earlier failure granted nothing, so the total is exactly the 4 of this one claim; 8
    // would mean the reward had been paid twice.
    EXPECT_EQ(diamonds(), 4);
    EXPECT_TRUE(claimedOnDisk(0));
}

// The claim's release handled, and the game stopped before its frame ends: what the next run reads
// holds the reward wherever it holds the claim.
TEST_F(TabQuestsTest, AStopRightAfterTheClaimKeepsTheReward) {
    store().setBool("questFirstTime", true);
    returning({quest(false, "はじめて", 0, 4)});
    showTab();
    auto* button = app().findAs<engine::Button>("Button_1");
    ASSERT_NE(button, nullptr);
    const engine::Touch touch(0, engine::testing::worldCentre(*button));
    // The button's handlers are called directly instead of through app().tap, so that the release
    // is handled without the frame being finished, which is the moment the test is about.
    ASSERT_TRUE(button->handleTouchBegan(touch));
    button->handleTouchEnded(touch);

    // Reopening the store stands for the next run, so the diamonds below are those that had been
    // kept, not a value left over in memory.
    reopenStore();
    ASSERT_TRUE(claimedOnDisk(0));
    EXPECT_EQ(diamonds(), 4);
}

// A damaged save list with no good version left is moved aside when it is read: its bytes are kept
// under "saveList.plist.damaged", never written over, and the tab goes on with a fresh list.
TEST_F(TabQuestsTest, AnUnreadableSaveListIsNeverWrittenOver) {
    // The text breaks off inside a key, so it cannot be parsed as a plist, and its exact bytes can
    // be compared later.
    const std::string damaged = "<plist><dict><key>clearList";
    auto path = engine::FileSystem::instance().writableFile("saveList.plist");
    ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(*path, damaged));
    engine::testing::LogRecorder log;
    manager().saveListMap = Common::getSaveList();
    store().setBool("questFirstTime", true);

    TabQuests* tab = showTab();
    ASSERT_EQ(tab->listView->getItemCount(), 1 + kShipped.size());
    // Quest 0 holds, so this tap is a claim that writes the save list again. It gives the tab its
    // chance to write over the damaged bytes before they are checked.
    ASSERT_TRUE(app().tap("Button_1"));

    std::filesystem::path aside = *path;
    // The += of a path appends plain text, giving "saveList.plist.damaged"; /= would have made
    // ".damaged" an entry inside a directory of that name.
    aside += ".damaged";
    EXPECT_EQ(engine::FileSystem::instance().readFile(aside), damaged);
    EXPECT_TRUE(log.contains("no good earlier version", engine::LogLevel::Error));
}

TEST_F(TabQuestsTest, AnEntryThatIsNoQuestShowsWithoutAButton) {
    store().setBool("questFirstTime", true);
    engine::testing::LogRecorder log;
    // Entry 0 is a bare string, entry 1 a list of two values where a quest has four, and entry 2 a
    // proper quest. The bad entries keep their rows, so the ids of the quests after them do not
    // shift.
    returning({DataValue("quest"), DataList{true, "短い"}, quest(false, "ふつう", 0, 1)});
    TabQuests* tab = showTab();
    ASSERT_EQ(tab->listView->getItemCount(), 4u);
    EXPECT_FALSE(claimButton(questRow(tab, 0))->isVisible());
    EXPECT_FALSE(claimButton(questRow(tab, 1))->isVisible());
    // Entry 1 does carry true where the claimed flag would be. It still gets no mark, as an entry
    // too short to be a quest is not read as a claimed one.
    EXPECT_FALSE(hasClearMark(questRow(tab, 1)));
    EXPECT_TRUE(claimButton(questRow(tab, 2))->isVisible());
    EXPECT_TRUE(log.contains("\"QuestList\" entry 0 is not a quest", engine::LogLevel::Warning));
}

TEST_F(TabQuestsTest, ClaimingTheLastClaimableQuestHidesTheBadge) {
    store().setBool("questFirstTime", true);
    // Five answers meet quest 1 and the first answer meets quest 0, so both can be claimed and the
    // badge has to read "2".
    store().setInt("questMessageNum", 5);
    returning({quest(false, "はじめて", 0, 1), quest(false, "5回", 0, 1)});
    TabQuests* tab = showTab();
    app().advance(engine::seconds(0.5));
    EXPECT_TRUE(app().isShown("questBatch"));
    EXPECT_EQ(app().text("questBatch/Text_1"), "2");

    for (std::size_t id = 0; id < 2; ++id) {
        // Both rows name their button "Button_1", so the tap goes to the node of the wanted row
        // rather than to a name. The popup is then closed before the next row is tapped.
        tapNode(claimButton(questRow(tab, id)));
        ASSERT_TRUE(app().tap("questClearPop/btnOk"));
    }
    app().advance(engine::seconds(0.5));
    EXPECT_FALSE(app().isShown("questBatch"));
}

TEST_F(TabQuestsTest, AListLongerThanTheConditionsShowsGreyRowsThatRefuse) {
    DataList quests;
    // Ids run from 0 to 22. The last id with a condition is 21, so exactly one row of this list
    // has none.
    for (int id = 0; id < 23; ++id) quests.push_back(quest(false, "q", 0, 1));
    store().setBool("questFirstTime", true);
    // The answers and shares are set high enough that quest 21 holds. Row 22 then stays grey
    // because it has no condition, not because a count is too low.
    store().setInt("questMessageNum", 200);
    store().setInt("questSnsShareNum", 5);
    returning(std::move(quests));
    TabQuests* tab = showTab();
    EXPECT_EQ(claimButton(questRow(tab, 21))->getColor(), engine::Color3B::kWhite);
    EXPECT_EQ(claimButton(questRow(tab, 22))->getColor(), (engine::Color3B{128, 128, 128}));
}

struct ConditionCase {
    const char* name;
    int id;
    // Run after the stores have been reset, so it needs to set only what its own case is about.
    std::function<void()> set;
    bool holds;
};

TEST_F(TabQuestsTest, ConditionsHoldFromTheirThresholdOn) {
    const auto record = [](const char* name, const char* ending, int value) {
        // Captured by value, because the returned function runs long after record() has ended. The
        // two pointers stay good as they point to string literals. Only the map in memory is
        // changed, not the file.
        return [=] { manager().saveListMap["clearList"].map()[name].map().set(ending, value); };
    };
    // Thresholds are tried from both sides: 4 answers fail and 5 pass, an ending at 79 fails and
    // one at 80 passes. The ids just outside the range, 22 and -1, must be refused rather than
    // looked up.
    const std::vector<ConditionCase> cases = {
        {"no answer yet", 0, [] {}, false},
        {"first answer", 0, [] { store().setBool("questFirstTime", true); }, true},
        {"four answers", 1, [] { store().setInt("questMessageNum", 4); }, false},
        {"five answers", 1, [] { store().setInt("questMessageNum", 5); }, true},
        {"Mayu finished, Itsuki's quest", 10, [] { store().setBool("questFirstClear_Mayu", true); }, false},
        {"Mayu finished", 9, [] { store().setBool("questFirstClear_Mayu", true); }, true},
        {"a good ending at 79", 11, record("Duzave", "Good", 79), false},
        {"a good ending at 80", 11, record("Duzave", "Good", 80), true},
        {"Itsuki's bad ending at 80", 18, record("Itsuki", "Bad", 80), true},
        {"no share", 19, [] {}, false},
        {"the first share", 19, [] { Common::postShareCallBack(); }, true},
        {"no such quest", 22, [] { store().setInt("questSnsShareNum", 99); }, false},
        {"nor below", -1, [] { store().setBool("questFirstTime", true); }, false},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the ending records back to 0, in the file and in memory, so that the 80 of one case
        // does not help the next. The four store keys the cases use are reset below for the same
        // reason.
        returning({});
        for (const char* key : {"questFirstTime", "questFirstClear_Mayu"}) store().setBool(key, false);
        for (const char* key : {"questMessageNum", "questSnsShareNum"}) store().setInt(key, 0);
        c.set();
        EXPECT_EQ(Common::QuestCheck(c.id), c.holds);
    }
}

}  // namespace
