// From the tap on an event cell to the loading screen of the story event: the popup each cell state
// and save point leads to, the start, the resume and the start-over, the second part's unlock by a
// drink or a video, the keys goEventScene writes, and the guards against double starts, granted
// rewards granted twice and event parts or log lines that are no index.

#include <gtest/gtest.h>

#include <ostream>

#include "bridges/StandInVideo.h"
#include "engine/render/Sprite.h"
#include "tests/TestNames.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// Follows a tap on an event cell through the popups to the change of scene, and reads the outcome
// from the store, the manager and the recorded scene changes. The fixture's tapCellOf() builds the
// log, opens the room, waits for the pop-in to end and taps the second cell; the tests then press
// the popups' buttons. Save points, unlock keys and drinks must therefore be stored before it is
// called. Some tests skip the popups and call goEventScene() directly with a log position, an
// episode and a part.
constexpr const char* kStartPopup = "checkEventStartPop";
constexpr const char* kInterruptedPopup = "checkInterruptionPointPop";
constexpr const char* kUnlockPopup = "itemEventUsePop";

class EventEntryTest : public LimeTalkTest {
protected:
    ~EventEntryTest() override { StandInVideo::instance().abandon(); }

    // Duzave's log holds the cleared first part of episode 1 and then the line of `part`; its cell is
    // tapped once its pop-in is over.
    void tapCellOf(int part, int episode = 1) {
        // With the counter at 1 and the first part cleared, a second part's button is enabled. A
        // missing unlock key then leads to the popup, where a locked cell would take no tap at
        // all.
        store().setInt("eventPartNumber_Duzave", 1);
        const std::string text = std::to_string(episode);
        setLog({eventLine(text, 0, 2), eventLine(text, part)});
        open();
        // A tap during the pop-in would be lost, as the button is not touchable until it ends.
        wait(0.6);
        tapCell(1);
    }
    // Sends a real press and release at the button's middle, so the touch handling is tested too.
    // A fatal failure in here leaves only this helper, not the test that called it.
    void tapCell(std::size_t i) {
        engine::Node* button = Common::findByName(cells().at(i), "Button_1");
        ASSERT_NE(button, nullptr);
        const engine::Vec2 centre =
            button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
        app().touchDown(centre);
        app().touchUp(centre);
    }
    // Counts all changes recorded so far, opening the room included, so a test has to compare with
    // a count taken earlier.
    int sceneChanges() { return static_cast<int>(app().sceneChanges().entries().size()); }
};

struct RoadCase {
    const char* name;
    int part;
    bool unlocked;  // the second part's key
    // -1 means there is no save point.
    int savePoint;
    const char* popup;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

// The unlock is asked for before the save point is looked at: a locked second part with save point
// 4 still gets the unlock popup. An ending, part 2, starts without any unlock.
const RoadCase kRoads[] = {
    {"FirstPartStarts", 0, false, -1, kStartPopup},
    {"FirstPartWithASavePointResumes", 0, false, 12, kInterruptedPopup},
    {"LockedSecondPartAsksForTheUnlock", 1, false, -1, kUnlockPopup},
    {"LockedSecondPartWithASavePointStillAsksForTheUnlock", 1, false, 4, kUnlockPopup},
    {"UnlockedSecondPartStarts", 1, true, -1, kStartPopup},
    {"UnlockedSecondPartResumes", 1, true, 4, kInterruptedPopup},
    {"EndingStarts", 2, false, -1, kStartPopup},
};

class EventRoadTest : public EventEntryTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(EventRoadTest, TheCellLeadsToItsPopup) {
    const RoadCase& c = GetParam();
    store().setBool("characterEventOpen_Duzave_1", c.unlocked);
    store().setInt("eventSavePoint_Duzave_1_" + std::to_string(c.part), c.savePoint);
    tapCellOf(c.part);
    // All three popups are looked up, so the test also fails when a second one opens beside the
    // right one.
    for (const char* popup : {kStartPopup, kInterruptedPopup, kUnlockPopup}) {
        EXPECT_EQ(app().tryFindNode(popup) != nullptr, std::string(popup) == c.popup) << popup;
    }
    ASSERT_FALSE(effectsPlayed().empty());
    EXPECT_EQ(effectsPlayed().back(), "se_decide");
}

INSTANTIATE_TEST_SUITE_P(Roads, EventRoadTest, ::testing::ValuesIn(kRoads), testnames::ByName{});

TEST_F(EventEntryTest, StartingWritesTheKeysOfTheEventAndLeavesThroughTheLoadingScreenOnce) {
    store().setString("characterEventOpen_Duzave_1", "");
    tapCellOf(0);
    // Taken after the room has opened, so that only changes caused by the start are counted.
    const int before = sceneChanges();
    ASSERT_TRUE(app().tap("checkEventStartPop/btnYes"));
    room().goEventScene(1, 1, 0);  // as a second release before the fade starts would
    app().frames(2);
    EXPECT_EQ(sceneChanges(), before + 1) << "one start, one scene change";
    EXPECT_EQ(lastChange(), "Loading via Fade 0.4 s");
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
    EXPECT_EQ(intOf("eventResultPos_Duzave"), 1);
    EXPECT_EQ(store().getString("partSelectDuzave"), "Part1");
    EXPECT_EQ(intOf("eventTalkNumDuzave"), 1);
    EXPECT_EQ(intOf("eventPlayPartNumberDuzave"), 0);
    EXPECT_EQ(intOf("nowTalkCharaId"), kDuzave);
    EXPECT_EQ(intOf("talkNowEpisodeNum_Duzave"), 1);
    EXPECT_FALSE(store().getBool("characterEventOpen_Duzave_1")) << "a first part unlocks nothing";
}

TEST_F(EventEntryTest, GoEventSceneForASecondPartFromLogLineSeventeen) {
    // Seventeen filler lines take the indexes 0 to 16, which puts the event line at 17.
    std::vector<DataMap> log(17, line(talkText, "x"));
    log.push_back(eventLine("3", 1));
    setLog(log);
    open();
    room().goEventScene(17, 3, 1);
    app().frames(1);  // files are written at the frame's end
    reopenStore();
    EXPECT_EQ(intOf("eventResultPos_Duzave"), 17);
    EXPECT_EQ(store().getString("partSelectDuzave"), "Part3");
    EXPECT_EQ(intOf("eventTalkNumDuzave"), 3);
    EXPECT_EQ(intOf("eventPlayPartNumberDuzave"), 1);
    EXPECT_EQ(intOf("nowTalkCharaId"), kDuzave);
    EXPECT_EQ(intOf("talkNowEpisodeNum_Duzave"), 3);
    EXPECT_TRUE(store().getBool("characterEventOpen_Duzave_3")) << "flushed before the switch";
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
}

TEST_F(EventEntryTest, NoPartAndNoLogLineNeverReachTheStoryEvent) {
    engine::test::LogCapture log;
    // A value that belongs to another event, so that a refused start can be seen to leave it
    // alone.
    store().setInt("eventResultPos_Duzave", 5);
    setLog({eventLine("2", 0), line(talkText, "x"), eventLine("2", 1)});
    open();
    room().goEventScene(0, 2, -1);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"has no part (-1)"})) << log.dump();
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
    EXPECT_EQ(intOf("eventResultPos_Duzave"), 5);

    room().goEventScene(-1, 2, 1);
    EXPECT_EQ(intOf("eventResultPos_Duzave"), 2) << "the event's own line, found in the log";
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
}

TEST_F(EventEntryTest, AnEventWithoutItsLineIsNotStarted) {
    engine::test::LogCapture log;
    store().setInt("eventResultPos_Duzave", 5);
    open();
    // The same search as with any position of -1, but no line matches episode 4, part 2, so
    // neither the marked position nor the scene may change.
    room().goEventScene(-1, 4, 2);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"has no line in her log"})) << log.dump();
    EXPECT_EQ(intOf("eventResultPos_Duzave"), 5) << "another event's line is not marked";
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
}

TEST_F(EventEntryTest, ResumingKeepsTheSavePointStartingOverClearsIt) {
    store().setInt("eventSavePoint_Duzave_1_0", 12);
    tapCellOf(0);
    // Yes resumes: the event is entered with save point 12 still stored.
    ASSERT_TRUE(app().tap("checkInterruptionPointPop/btnYes"));
    EXPECT_EQ(intOf("eventSavePoint_Duzave_1_0"), 12);
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
}

TEST_F(EventEntryTest, StartingOverClearsTheSavePoint) {
    store().setInt("eventSavePoint_Duzave_1_0", 12);
    tapCellOf(0);
    // No starts over: the save point goes back to -1, the value for none, and the event is entered
    // all the same.
    ASSERT_TRUE(app().tap("checkInterruptionPointPop/btnNo"));
    EXPECT_EQ(intOf("eventSavePoint_Duzave_1_0"), -1);
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
    app().frames(2);
    EXPECT_EQ(lastChange(), "Loading via Fade 0.4 s");
}

TEST_F(EventEntryTest, WithoutADrinkTheUnlockPopupStaysAndNothingIsSpent) {
    store().setInt("itemEventDrinkNum", 0);
    tapCellOf(1);
    ASSERT_TRUE(app().tap("itemEventUsePop/btnUse"));
    // The notice opens while the unlock popup is still there, so the choice remains open to the
    // player.
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_NE(app().tryFindNode(kUnlockPopup), nullptr);
    EXPECT_EQ(intOf("itemEventDrinkNum"), 0);
    EXPECT_FALSE(store().getBool("characterEventOpen_Duzave_1"));
}

TEST_F(EventEntryTest, OneDrinkUnlocksTheSecondPartOnce) {
    store().setInt("itemEventDrinkNum", 1);
    tapCellOf(1);
    ASSERT_TRUE(app().tap("itemEventUsePop/btnUse"));
    EXPECT_EQ(intOf("itemEventDrinkNum"), 0);
    EXPECT_TRUE(store().getBool("characterEventOpen_Duzave_1"));
    EXPECT_EQ(app().tryFindNode(kUnlockPopup), nullptr);
    // Read without a reopen(), so the badge has to change to the free picture as soon as the drink
    // is spent.
    auto* badge = dynamic_cast<engine::Sprite*>(Common::findByName(cells().at(1), "imgUseItemNum"));
    EXPECT_EQ(badge->getSpriteFrame()->getName(), "text_usestamina_nasi.png");
    ASSERT_TRUE(app().tap("itemEventUseCompPop/btnOk"));
    EXPECT_NE(app().tryFindNode(kStartPopup), nullptr);
    EXPECT_EQ(app().tryFindNode("itemEventUseCompPop"), nullptr);

    // Unlocked once, a later tap goes straight to the start.
    ASSERT_TRUE(app().tap("checkEventStartPop/btnNo"));
    tapCell(1);
    EXPECT_NE(app().tryFindNode(kStartPopup), nullptr);
    EXPECT_EQ(intOf("itemEventDrinkNum"), 0);
}

TEST_F(EventEntryTest, AVideoUnlocksTheSecondPartAsItStarts) {
    tapCellOf(1);
    ASSERT_TRUE(app().tap("itemEventUsePop/btnNo"));
    // The video is still playing while the key is already set, so the unlock does not wait for its
    // end.
    EXPECT_TRUE(StandInVideo::instance().isPlaying());
    EXPECT_TRUE(store().getBool("characterEventOpen_Duzave_1"));
    EXPECT_NE(app().tryFindNode(kStartPopup), nullptr);
    EXPECT_EQ(app().tryFindNode(kUnlockPopup), nullptr);
}

TEST_F(EventEntryTest, WithoutAVideoNothingIsUnlocked) {
    // Has to come before the tap on the video button, which decides at once whether a video can
    // start. Here the unlock popup closes, whereas a missing drink leaves it open.
    noVideoCanPlay();
    tapCellOf(1);
    ASSERT_TRUE(app().tap("itemEventUsePop/btnNo"));
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_FALSE(store().getBool("characterEventOpen_Duzave_1"));
    EXPECT_EQ(app().tryFindNode(kUnlockPopup), nullptr);
}

}  // namespace
