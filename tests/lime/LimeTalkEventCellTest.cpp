// The event cell in its states (not played, playing, cleared, a locked second part), its pictures,
// its one-time pop-in, the music fade before some endings, the tutorial of the first event cell and
// the second part's lock that a rebuild must not lift.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "tests/TestNames.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// Builds talk rooms whose logs hold event lines and checks how the stored keys shape each event
// cell. The helpers look a cell's widgets up by name on every call, so they follow a rebuild
// instead of keeping pointers into the old list; their index is the cell's place in the list, the
// first by default. Two tables cover the states and the endings. The remaining tests follow one
// cell over time: its pop-in, a lock across rebuilds, and the tutorial page by page.
class EventCellTest : public LimeTalkTest {
protected:
    engine::Node* cellNode(std::size_t i = 0) { return cells().at(i); }
    engine::Button* button(std::size_t i = 0) {
        return dynamic_cast<engine::Button*>(Common::findByName(cellNode(i), "Button_1"));
    }
    engine::Node* part(const char* name, std::size_t i = 0) { return Common::findByName(cellNode(i), name); }
    // A hidden text gives the same "" as a missing label, so the rows expect "" both for a locked
    // cell and for a mode without words.
    std::string stateText(std::size_t i = 0) {
        if (!part("Text_1", i)->isVisible()) return "";
        const auto t = texts(part("Text_1", i));
        return t.empty() ? "" : t.front();
    }
};

// The first fields are written to the log and the store, the rest is what the cell must look like.
// Part 0 is the first part and 1 the second; modes 0, 1 and 2 are not played, playing and cleared.
struct StateCase {
    const char* name;
    int part;
    int mode;
    int partNumber;  // "eventPartNumber_" + name
    bool unlocked;   // the second part's unlock key
    // Afterwards:
    bool locked;
    std::string state;
    bool newBadge;
    bool effect;
    const char* stamina;  // "" hidden
    // Checked through the pop-in key, which is built from the picture's file name, not through the
    // sprite itself.
    const char* picture;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

// The two open second parts differ only in the unlock key, and only the stamina picture changes
// with it: the lock follows the part counter, the price follows the key. A cleared second part
// stays open even with the counter at 0.
const StateCase kStateCases[] = {
    {"FirstPartNotPlayed", 0, 0, 0, false, false, "未プレイ", true, true, "", "button_Duzave_event1_1.png"},
    {"FirstPartPlaying", 0, 1, 0, false, false, "プレイ中", false, false, "", "button_Duzave_event1_1.png"},
    {"FirstPartCleared", 0, 2, 0, false, false, "クリア済み", false, false, "", "button_Duzave_event1_1.png"},
    {"SecondPartLocked", 1, 0, 0, false, true, "", false, false, "", "button_Duzave_event1_2.png"},
    {"SecondPartOpenCostsADrink", 1, 0, 1, false, false, "未プレイ", true, true, "text_usestamina_1.png",
     "button_Duzave_event1_2.png"},
    {"SecondPartUnlockedIsFree", 1, 0, 1, true, false, "未プレイ", true, true, "text_usestamina_nasi.png",
     "button_Duzave_event1_2.png"},
    {"ClearedSecondPartNeverLocked", 1, 2, 0, false, false, "クリア済み", false, false, "text_usestamina_1.png",
     "button_Duzave_event1_2.png"},
    {"UnknownModeKeepsTheBadge", 0, 5, 0, false, false, "", true, false, "", "button_Duzave_event1_1.png"},
};

class EventCellStateTest : public EventCellTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EventCellStateTest, LooksAsItsStateSays) {
    const StateCase& c = GetParam();
    store().setInt("eventPartNumber_Duzave", c.partNumber);
    store().setBool("characterEventOpen_Duzave_1", c.unlocked);
    std::vector<DataMap> log;
    // A cleared first part, so that only the part counter decides the lock.
    if (c.part == 1) log.push_back(eventLine("1", 0, 2));
    log.push_back(eventLine("1", c.part, c.mode));
    setLog(log);
    open();
    // The cell under test belongs to the last log line: index 1 for a second part, whose first
    // part comes before it, otherwise 0.
    const std::size_t i = log.size() - 1;

    EXPECT_EQ(part("imgLock", i)->isVisible(), c.locked);
    EXPECT_EQ(button(i)->isEnabled(), !c.locked);
    EXPECT_EQ(stateText(i), c.state);
    // The band behind a first part's or an ending's card spans the window, centred on it.
    for (const auto& child : cellNode(i)->getChildren()) {
        // The card is narrower than the window and is left out. Every other direct child has to
        // span the full width, so a new child of another size would fail here.
        if (child.get() == button(i)) continue;
        const engine::Rect band = engine::testing::worldRect(*child);
        EXPECT_FLOAT_EQ(band.minX(), 0.0f);
        EXPECT_FLOAT_EQ(band.maxX(), engine::Director::instance().getVisibleSize().width);
    }
    // The state's words stay on the card.
    for (const auto& label : part("Text_1", i)->getChildren()) {
        EXPECT_TRUE(
            engine::testing::encloses(engine::testing::worldRect(*button(i)), engine::testing::worldRect(*label)));
    }
    EXPECT_EQ(part("batch_new_2", i)->isVisible(), c.newBadge);
    // The effect of a new event is recognised by Node_1 having children at all; without the effect
    // the node stays empty.
    EXPECT_EQ(part("Node_1", i)->getChildren().empty(), !c.effect);
    engine::Node* stamina = part("imgUseItemNum", i);
    // The string is wrapped because comparing two const char pointers would compare addresses, not
    // text.
    EXPECT_EQ(stamina->isVisible(), std::string(c.stamina) != "");
    if (stamina->isVisible()) {
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(stamina)->getSpriteFrame()->getName(), c.stamina);
    }
    EXPECT_TRUE(store().getBool(std::string("limeIsAnimation_") + c.picture)) << "the pop-in key of its picture";
}

INSTANTIATE_TEST_SUITE_P(States, EventCellStateTest, ::testing::ValuesIn(kStateCases), testnames::ByName{});

struct EndingCase {
    const char* name;
    int heroine;
    bool finalJudge;
    double intimacy;
    const char* picture;
    bool fades;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

// The limit of 80 belongs to the upper picture: 79.9 gives end1_1 and 80.0 gives end1_2. With a
// failed verdict at the same gauge, heroine 0 fades the music and heroine 2 does not.
const EndingCase kEndingCases[] = {
    {"GoodBelowEighty", 0, true, 79.9, "button_Duzave_end1_1.png", false},
    {"GoodAtEighty", 0, true, 80.0, "button_Duzave_end1_2.png", false},
    {"BadFadesTheMusic", 0, false, 50.0, "button_Duzave_end2_1.png", true},
    {"ItsukisBadEndingKeepsTheMusic", 2, false, 50.0, "button_Itsuki_end2_1.png", false},
};

class EndingCellTest : public EventCellTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingCellTest, PictureAndMusicFollowTheVerdict) {
    const EndingCase& c = GetParam();
    const std::string name = Common::getCharacterName(c.heroine);
    // The heroine has to be chosen before open(). Her verdict, her gauge and her log file are all
    // found by her name, so the three must belong to the same heroine.
    store().setInt("nowTalkCharaId", c.heroine);
    store().setBool("finalJudge" + name, c.finalJudge);
    store().setFloat("characterIntimacyGauge" + name, c.intimacy);
    EXPECT_TRUE(
        SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, DataList{eventLine("4", 2)}}}, LimeLog::fileNameFor(name)));
    manager().settingMap.set("episodeTitleList", DataMap{});
    open();
    EXPECT_TRUE(store().getBool(std::string("limeIsAnimation_") + c.picture));
    // The fade shows as a timer scheduled on the room, so the test need not listen to the volume.
    EXPECT_EQ(room().isScheduled(Common::kFadeOutBgmTimer), c.fades);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingCellTest, ::testing::ValuesIn(kEndingCases), testnames::ByName{});

TEST_F(EventCellTest, PopsInOnceAndCannotBeTappedMeanwhile) {
    setLog({eventLine("1", 0)});
    open();
    EXPECT_FALSE(button()->isTouchEnabled()) << "during the pop-in";
    // Long enough for the pop-in to end; before that the button ignores touches.
    wait(0.6);
    EXPECT_TRUE(button()->isTouchEnabled());
    EXPECT_FLOAT_EQ(button()->getScale(), 1.0f);
    // The first build left the picture's animation key set, so this one skips the pop-in and the
    // button takes touches without any waiting.
    reopen();
    EXPECT_TRUE(button()->isTouchEnabled()) << "built again: shown at once";
}

TEST_F(EventCellTest, ASecondPartStaysLockedUntilItsFirstPartIsClearedAlsoAfterARebuild) {
    // The second part's line comes while the first part is still unplayed.
    setLog({eventLine("1", 0)});
    // The script's third line, index 2, is the second part. The room is placed on it, so the next
    // tick posts it as the second cell.
    setScript({eventLine("1", 0), line(talkText, "x"), eventLine("1", 1)});
    place(phaseNextLine, 2);
    open();
    untilTick(1);
    ASSERT_EQ(intOf("eventPartNumber_Duzave"), 1) << "the posting writes the part afterwards";
    EXPECT_TRUE(part("imgLock", 1)->isVisible()) << "the cell read the part before";

    // The counter is now 1 and would open the part if it alone decided. The first part's line
    // still says not played, and that has to keep the lock through the rebuild.
    reopen();
    EXPECT_TRUE(part("imgLock", 1)->isVisible()) << "the first part is still unplayed";
    EXPECT_FALSE(button(1)->isEnabled());

    // Only the first part's mode changes, from 0 to 2; the counter stays as it was, so the lifted
    // lock comes from the cleared part.
    setLog({eventLine("1", 0, 2), eventLine("1", 1)});
    reopen();
    EXPECT_FALSE(part("imgLock", 1)->isVisible()) << "open once the first part is cleared";
}

TEST_F(EventCellTest, TheFirstEventCellEverBuiltOpensTheTutorialWithItsDrinks) {
    store().setBool("tutorialEventScene", false);
    // One drink to begin with shows that the three of the tutorial are added to the stock, 1 + 3 =
    // 4, and do not replace it.
    store().setInt("itemEventDrinkNum", 1);
    setLog({eventLine("1", 0)});
    open();
    EXPECT_TRUE(store().getBool("tutorialEventScene"));
    EXPECT_EQ(intOf("itemEventDrinkNum"), 4) << "granted as it opens, so leaving it cannot lose them";
    // Reading the store anew shows what reached the file, not just the value in memory.
    reopenStore();
    EXPECT_EQ(intOf("itemEventDrinkNum"), 4) << "and flushed";

    ASSERT_TRUE(app().tap("helpEventPop/Node_1/btnNext"));
    ASSERT_TRUE(app().tap("helpEventPop/Node_2/btnOk"));
    ASSERT_TRUE(app().tap("helpEventPop/Node_3/btnOk"));
    EXPECT_EQ(app().tryFindNode("helpEventPop"), nullptr);
    EXPECT_EQ(intOf("itemEventDrinkNum"), 4) << "the last page grants nothing more";

    reopen();
    EXPECT_EQ(app().tryFindNode("helpEventPop"), nullptr) << "once only";
}

// Each page, as the code restyles it, keeps its text on its plate inside its panel, clear of the
// title above and the button below, and has a title.
TEST_F(EventCellTest, EachTutorialPageKeepsItsTextInsideItsPanelUnderATitle) {
    using engine::testing::encloses;
    using engine::testing::worldRect;
    // With this flag unset the first event cell opens the tutorial, whose pages the loop below
    // needs.
    store().setBool("tutorialEventScene", false);
    setLog({eventLine("1", 0)});
    open();
    const engine::Rect window{{0.0f, 0.0f}, engine::Director::instance().getVisibleSize()};
    // The button that leads on has a different name on the first page; the entry for a page is at
    // page - 1.
    const char* goOn[] = {"btnNext", "btnOk", "btnOk"};
    for (int page = 1; page <= 3; ++page) {
        const std::string path = "helpEventPop/Node_" + std::to_string(page);
        // The same checks run three times, so the trace tells which page a failure belongs to.
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::testing::isShown(*app().findNode(path)));
        const engine::Rect text = worldRect(*app().findNode(path + "/Text_5"));
        const engine::Rect panel = worldRect(*app().findNode(path + "/page"));
        EXPECT_TRUE(encloses(window, panel));
        EXPECT_TRUE(encloses(panel, text));
        EXPECT_TRUE(encloses(worldRect(*app().findNode(path + "/textPlate")), text));
        EXPECT_FALSE(text.intersects(worldRect(*app().findNode(path + "/titleBand"))));
        EXPECT_FALSE(text.intersects(worldRect(*app().findNode(path + "/" + goOn[page - 1]))));
        EXPECT_FALSE(texts(app().findNode(path + "/labelTitle")).front().empty());
        // The tap comes last because it brings up the page that the next round expects to be
        // shown.
        ASSERT_TRUE(app().tap(path + "/" + goOn[page - 1]));
    }
}

}  // namespace
