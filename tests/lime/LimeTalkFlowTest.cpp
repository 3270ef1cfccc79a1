// The open room's own line flow over virtual time: one post every four ticks behind three ticks of
// typing, the kinds posted without typing, follow-ups and event lines that go with the line before,
// the reply wait, the end of the script, and what the room writes for the talks tab.

#include <gtest/gtest.h>

#include <ostream>

#include "core/LimeEngine.h"
#include "engine/render/ProgressTimer.h"
#include "tests/TestNames.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// With the first post at tick 1 the others fall on ticks 5 and 9, and the indicator fills the
// three ticks before each of them. The other tests of this flow count their ticks from this
// pattern.
TEST_F(LimeTalkTest, PostsAtOnceThenEveryFourTicksBehindTheTypingIndicator) {
    setScript({line(talkText, "one"), line(talkText, "two"), line(talkText, "three")});
    place(phaseNextLine, 0);
    open();

    untilTick(1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"one"})) << "due at once, no typing";
    EXPECT_EQ(room().typingCell, nullptr);
    // Each of the three ticks is checked for both things: the indicator is there and nothing new
    // is logged yet.
    for (int tick = 2; tick <= 4; ++tick) {
        untilTick(tick);
        EXPECT_NE(room().typingCell, nullptr) << "typing at tick " << tick;
        EXPECT_EQ(logged().size(), 1U);
    }
    untilTick(5);
    EXPECT_EQ(logged(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(room().typingCell, nullptr);
    untilTick(9);
    EXPECT_EQ(logged(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(cellTexts(cells()), (std::vector<std::string>{"one", "two", "three"}));
    // A position equal to the script's length means that everything is posted. Nothing stands at
    // index 3.
    EXPECT_EQ(intOf("talkPos_Duzave"), 3);
    EXPECT_EQ(intOf("talkUnreadNumDuzave"), 0) << "lines posted in the open room are read";
    EXPECT_TRUE(store().getBool("limeNotificationDuzave"));
}

// Twelve ticks cover the slots at 5 and 9, and the typing that would come before each if the room
// did not look whether an entry is left.
TEST_F(LimeTalkTest, AtTheEndOfTheScriptNothingTypesAndThePhaseStays) {
    setScript({line(talkText, "last")});
    place(phaseNextLine, 0);
    open();
    untilTick(12);
    EXPECT_EQ(logged(), (std::vector<std::string>{"last"}));
    EXPECT_EQ(room().typingCell, nullptr) << "no indicator blinking for ever";
    EXPECT_EQ(cells().size(), 1U);
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseNextLine);
}

// One entry kind and whether the indicator shows in the ticks before it is posted.
struct TypingCase {
    const char* name;
    DataMap entry;
    bool typing;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

// The tag alone does not decide. A question types only if it has text, and a text entry whose
// message names a png file is treated like a picture. An episode end does type, unlike the title
// bar and the pause marker.
const TypingCase kTypingCases[] = {
    {"Text", line(talkText, "t"), true},
    {"QuestionWithText", question("q", {1}), true},
    {"QuestionWithoutText", question("", {1}), false},
    {"Picture", line(talkPicture, "a.png"), false},
    {"Stamp", line(talkStamp, "s"), false},
    {"TextNamingAPicture", line(talkText, "x.png"), false},
    {"EventLine", eventLine("1", 1), false},
    {"InTalkEvent", line(talkEventText, ""), false},
    {"TitleBar", titleBar("1"), false},
    {"TextWithoutTyping", line(talkTextNoTyping, "t"), false},
    {"PauseMarker", line(talkPause, "p"), false},
    {"EpisodeEnd", line(talkEpisodeEnd, "1"), true},
};

// TEST_P needs a fixture that also carries the parameter, so the room fixture is joined with
// WithParamInterface here.
class TypingIndicatorTest : public LimeTalkTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingIndicatorTest, ShownBeforeTheEntryUnlessItsKindPostsSilently) {
    // The line before is posted at tick 1, which puts the entry under test at tick 5. Tick 2 is
    // therefore the first at which its indicator can show.
    setScript({line(talkText, "first"), GetParam().entry});
    place(phaseNextLine, 0);
    open();
    untilTick(2);
    EXPECT_EQ(room().typingCell != nullptr, GetParam().typing);
    // This holds for the silent kinds as well, since they never had an indicator.
    untilTick(5);
    EXPECT_EQ(room().typingCell, nullptr) << "gone once the entry is posted";
}

// The last argument makes the test names out of the cases, so the names have to be unique and
// usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Kinds, TypingIndicatorTest, ::testing::ValuesIn(kTypingCases), testnames::ByName{});

TEST_F(LimeTalkTest, LoadingOlderLinesWhileSheTypesKeepsTheFlowGoing) {
    // Three title bars part the log into episodes, so the room opens with older lines held back
    // and offers the loadOlder button.
    setLog({titleBar("0"), line(talkText, "e0"), titleBar("1"), line(talkText, "e1"), titleBar("2")});
    setScript({line(talkText, "one"), line(talkText, "two")});
    place(phaseNextLine, 0);
    open();
    untilTick(2);
    ASSERT_NE(room().typingCell, nullptr);
    // Tapped at tick 2, in the middle of the typing. The rebuild destroys the items, so typingCell
    // has to be cleared with them or it would point at a removed cell.
    ASSERT_TRUE(app().tap("loadOlder"));
    EXPECT_EQ(room().typingCell, nullptr) << "the rebuild took the indicator with the items";
    untilTick(4);
    EXPECT_NE(room().typingCell, nullptr) << "typing again";
    // The post still comes at tick 5: neither the rebuild nor the new indicator starts the four
    // ticks again.
    untilTick(5);
    EXPECT_EQ(logged().back(), "two");
    EXPECT_EQ(room().typingCell, nullptr);
    // The new line has to end up last among the rebuilt cells, below the older lines that were
    // just added.
    EXPECT_EQ(cellTexts(cells()).back(), "two");
}

// One tick uses up both entries, so the position goes from 0 to 2 while "next" still waits for its
// own slot.
TEST_F(LimeTalkTest, AFollowUpGoesWithTheLineBeforeAndShowsItsText) {
    setScript({line(talkText, "line"), line(talkFollowUp, "and more"), line(talkText, "next")});
    place(phaseNextLine, 0);
    open();
    untilTick(1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"line", "and more"}));
    EXPECT_EQ(cellTexts(cells()), (std::vector<std::string>{"line", "and more"}));
    EXPECT_EQ(intOf("talkPos_Duzave"), 2);
}

// The marker is an entry like the others: it takes the slot at tick 5 and is logged with its empty
// text, and "b" follows at tick 9. The phase never turns to the pause.
TEST_F(LimeTalkTest, APauseMarkerDoesNotPauseTheRoom) {
    setScript({line(talkText, "a"), line(talkPause, ""), line(talkText, "b")});
    place(phaseNextLine, 0);
    open();
    untilTick(9);
    EXPECT_EQ(logged(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseNextLine);
}

// The stored pause ends when the room opens, but its effect remains: the first line comes at tick
// 4, where a room opened in the next-line phase posts at tick 1.
TEST_F(LimeTalkTest, ARoomOpenedInThePausePhaseWaitsFourTicks) {
    setScript({line(talkText, "after the pause")});
    place(phasePause, 0);
    open();
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseNextLine) << "written at once";
    untilTick(3);
    EXPECT_TRUE(logged().empty());
    untilTick(4);
    EXPECT_EQ(logged(), (std::vector<std::string>{"after the pause"}));
}

TEST_F(LimeTalkTest, AQuestionWaitsForTheAnswerAndClearsTheHint) {
    // A hint used on an earlier question must not show the hearts of this one, so posting the
    // question clears the flag.
    store().setBool("hintDraw_Duzave", true);
    setScript({question("which?", {1, 2}), line(talkText, "after")});
    place(phaseNextLine, 0);
    open();
    untilTick(1);
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseWaitChoice);
    // The choices and their replies are read from the question's entry, so the position moves on
    // only when the reply is posted.
    EXPECT_EQ(intOf("talkPos_Duzave"), 0) << "the position stays on the question";
    EXPECT_FALSE(store().getBool("hintDraw_Duzave"));
    // Two more slots, at ticks 5 and 9, go by without "after" being posted.
    untilTick(9);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?"}));
}

TEST_F(LimeTalkTest, AReplyFollowsTheWaitWithoutTyping) {
    setScript({question("which?", {1, 2}), line(talkText, "after")});
    // The log as sending leaves it: the question, then the player's own line. The answer number
    // stored below picks the reply.
    setLog({line(talkQuestion, "which?"), line(talkText, "choice 1", talkerPlayer)});
    place(phaseReplyDue, 0, 10);
    store().setInt("talkSelectAnswerNumber_Duzave", 1);
    open();
    // Ten ticks use up the wait of 10 and the reply is due on the next one, tick 11. At tick 10
    // the log still holds its two lines.
    untilTick(10);
    EXPECT_EQ(logged().size(), 2U);
    EXPECT_EQ(intOf("limeReturnTimeDuzave"), 0);
    untilTick(11);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?", "choice 1", "reply 1"}));
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseNextLine);
    // The reply finishes the question, so the position now leaves it and points at "after".
    EXPECT_EQ(intOf("talkPos_Duzave"), 1);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "reply 1");
}

TEST_F(LimeTalkTest, ABadAnswerNumberLogsAndTheQuestionWaitsAgain) {
    engine::test::LogCapture log;
    setScript({question("which?", {1, 2})});
    place(phaseReplyDue, 0);
    // The question has replies 0 and 1 only. Answer 7 finds none, so nothing is posted and the
    // phase goes back to waiting, which lets the player choose again.
    store().setInt("talkSelectAnswerNumber_Duzave", 7);
    open();
    untilTick(1);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"no reply 7"})) << log.dump();
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseWaitChoice);
    EXPECT_EQ(logged().size(), 0U);
}

TEST_F(LimeTalkTest, AFirstPartEventLineTakesTheNextEntryWithIt) {
    // Part 0 does not stop the talk. The event line and the entry behind it are both posted at
    // tick 1, and "later" waits for the next slot.
    setScript({eventLine("1", 0), line(talkText, "straight after"), line(talkText, "later")});
    place(phaseNextLine, 0);
    open();
    untilTick(1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"1", "straight after"}));
    EXPECT_EQ(intOf("eventPartNumber_Duzave"), 0);
    // The lock takes the number in the event line's message, here 1, while eventPartNumber takes
    // the part, here 0.
    EXPECT_EQ(intOf("talkEpisodeLock_Duzave"), 1);
    EXPECT_EQ(cells().size(), 2U);
}

// Part 1 does stop the talk: the phase changes to waiting for the event, and the slots at ticks 5
// and 9 pass without the next entry.
TEST_F(LimeTalkTest, ASecondPartEventLineWaitsForItsEvent) {
    setScript({eventLine("2", 1), line(talkText, "not yet")});
    place(phaseNextLine, 0);
    open();
    untilTick(9);
    EXPECT_EQ(logged(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseWaitEvent);
    EXPECT_EQ(intOf("eventPartNumber_Duzave"), 1);
    EXPECT_EQ(intOf("talkEpisodeLock_Duzave"), 2);
    // The preview is a fixed notice. The line's own message is only the number 2, which would tell
    // the player nothing in the talks tab.
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "イベント発生！");
}

// Posting the bar has effects beyond the room: its number becomes the current episode, and number
// 2 also unlocks another character.
TEST_F(LimeTalkTest, TitleBarTwoUnlocksMayuAndSetsTheEpisode) {
    setScript({titleBar("2")});
    place(phaseNextLine, 0);
    open();
    untilTick(1);
    EXPECT_EQ(intOf("characterNowEpisodeNum_Duzave"), 2);
    EXPECT_TRUE(store().getBool("characterUnlock_Mayu"));
}

// A picture or stamp reads the same in the talks tab whether the room or the background pass posted it.
struct PreviewCase {
    const char* name;
    DataMap entry;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

// The cases cover a picture with and without the png ending, a stamp, and a text entry that only
// names a png file.
const PreviewCase kPreviewCases[] = {
    {"PictureFile", line(talkPicture, "stills/a.png")},
    {"PictureWithoutPng", line(talkPicture, "stills/a.jpg")},
    {"StampFrame", line(talkStamp, "stamp_1")},
    {"TextNamingAPicture", line(talkText, "stamp_2.png")},
};

class PreviewAgreementTest : public LimeTalkTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewAgreementTest, RoomAndBackgroundLeaveTheSamePreview) {
    const DataMap& entry = GetParam().entry;
    // The expected text is asked from LimeEngine and not written out here, so the room is measured
    // against the background pass's own wording.
    const auto expected = LimeEngine::previewOf(entry.get("talkTag").asInt(), entry.get("message").asString());
    // Has to be fatal, because reading an empty optional further down would be undefined.
    ASSERT_TRUE(expected.has_value());
    setScript({entry});
    place(phaseNextLine, 0);
    open();
    untilTick(1);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), *expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreviewAgreementTest, ::testing::ValuesIn(kPreviewCases), testnames::ByName{});

// The base class reaches the gauge's parts by index, so the number label must lie in its own slot,
// carry tag 2002 and really be a Label for the cast to succeed.
TEST_F(LimeTalkTest, TheGaugeClimbsToTheStoredIntimacyInTheOrderTheBaseExpects) {
    store().setFloat("characterIntimacyGaugeDuzave", 12.0);
    open();
    ASSERT_NE(room().intimacyGauge, nullptr);
    EXPECT_EQ(room().intimacyGaugeSprites[Common::kGaugeNumberLabel]->getTag(), 2002);
    EXPECT_NE(dynamic_cast<engine::Label*>(room().intimacyGaugeSprites[Common::kGaugeNumberLabel]), nullptr);
    // The gauge runs up to the stored 12 over time, so the final values can be read only after the
    // climb.
    wait(2.0);
    EXPECT_FLOAT_EQ(room().intimacyGauge->getPercentage(), 12.0f);
    EXPECT_EQ(dynamic_cast<engine::Label*>(room().intimacyGaugeSprites[Common::kGaugeNumberLabel])->getString(), "12");
}

TEST_F(LimeTalkTest, TheBackgroundPassGoesOnForTheOthersAndLeavesHerToTheRoom) {
    // From here on Misaki gets what the background pass needs to post for her: she is unlocked,
    // and has a script, an empty log file and the next-line phase. Only then does her one line
    // show that the pass ran.
    store().setBool("characterUnlock_Misaki", true);
    store().setBool("tutorialHowToUseHeart", true);
    manager().settingMap["limeTalkList"].map().set("Misaki", DataList{line(talkText, "from Misaki")});
    EXPECT_TRUE(SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, DataList{}}}, LimeLog::fileNameFor("Misaki")));
    store().setInt("limeLimePhase_Misaki", phaseNextLine);
    setScript({line(talkText, "one"), line(talkText, "two")});
    place(phaseNextLine, 0);
    open();
    untilTick(2);
    const DataList misaki = Common::getLimeLog("Misaki").get(LimeLog::kLinesKey).asList();
    ASSERT_EQ(misaki.size(), 1U) << "the base's pass posted hers";
    // At tick 2 "two" is still three ticks away. If the pass posted for Duzave as well, a second
    // line could already be here.
    EXPECT_EQ(logged(), (std::vector<std::string>{"one"})) << "Duzave's lines come only from the room, at its pace";
}

TEST_F(LimeTalkTest, TheSwipeAndTheBackKeyLeadToTheTalksTab) {
    open();
    // A drag from left to right, 300 units across and only 20 up, so it counts as sideways.
    app().swipe({100.0f, 600.0f}, {400.0f, 620.0f});
    app().settle();
    EXPECT_NE(lastChange().find("TabTalks"), std::string::npos) << lastChange();
    // Stored again so that the second open is surely Duzave's room, whatever leaving the first one
    // did to the id.
    store().setInt("nowTalkCharaId", kDuzave);
    open();
    app().key(engine::KeyCode::Back);
    app().settle();
    EXPECT_NE(lastChange().find("TabTalks"), std::string::npos) << lastChange();
}

}  // namespace
