// The in-talk event overlay: from the entry's post through the typewriter and the send button to the
// next line of the talk, and what a damaged entry does.

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// Builds one entry whose own message is empty. What the overlay plays comes from the list stored
// under kEventInLimeList, one DataMap per line.
DataMap inTalkEvent(DataList lines) {
    DataMap e = line(talkEventText, "");
    e.set(talkEntryKey::kEventInLimeList, std::move(lines));
    return e;
}

// Each test gives openOn the lines of one event entry. The entry stands between two text lines, so
// a test can tell the overlay's end from the end of the talk.
class EventTextTest : public LimeTalkTest {
protected:
    // Starts the room on position 1, the event entry, in the next-line phase. One tick is enough
    // to post it, so the overlay is already on when this returns and its typewriter delay has
    // partly run.
    void openOn(DataList lines) {
        setScript({line(talkText, "before"), inTalkEvent(std::move(lines)), line(talkText, "after")});
        place(phaseNextLine, 1);
        open();
        untilTick(1);
    }
    std::string shownText() { return room().eventMessageLabel->getString(); }
    // A fatal assertion leaves only this helper, not the calling test, so after a failed tap the
    // test runs on and its later checks fail too.
    void send() { ASSERT_TRUE(app().tap("textSendBtn")); }
};

TEST_F(EventTextTest, PlaysLineByLineThenTheTalkGoesOn) {
    // Each line is a map of optional keys. The second one names neither charaNumber nor
    // charaVisible.
    openOn(DataList{DataMap{{"message", "ab"}, {"charaNumber", "Misaki"}, {"charaVisible", true}},
                    DataMap{{"message", "cd"}}, DataMap{{"message", "ef"}, {"charaVisible", false}}});
    EXPECT_TRUE(room().eventPanel->isVisible());
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseEventText);
    EXPECT_EQ(intOf("talkPos_Duzave"), 1) << "the position stays on the entry";
    EXPECT_TRUE(logged().empty()) << "nothing of it is logged";

    // The first step comes 1.0 s after the overlay came on, then one every 0.1 s.
    EXPECT_EQ(shownText(), "");
    // The step at 1.0 s has come and the one at 1.1 s has not, so openOn returns between 0.35 and
    // 0.45 s after the overlay came on. The other short waits in these tests rest on the same
    // offset.
    wait(0.65);
    EXPECT_EQ(shownText(), "a");
    wait(0.2);
    EXPECT_EQ(shownText(), "ab");
    // Sending a finished line moves the stored index from 0 to 1 and leaves the talk position on
    // the entry.
    send();
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 1);
    wait(0.35);
    EXPECT_EQ(shownText(), "cd") << "the next line is typed from its start";
    wait(0.1);
    send();
    // The third line says charaVisible false, and that holds as soon as the line starts, before
    // its text is typed.
    EXPECT_FALSE(room().eventCharaSprite->isVisible());
    wait(0.5);
    EXPECT_EQ(shownText(), "ef");
    // There is no fourth line, so this send closes the overlay: the phase goes back to the next
    // line, the talk position moves from 1 to 2 and the index within the entry returns to 0 for a
    // later event.
    send();

    EXPECT_FALSE(room().eventPanel->isVisible());
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseNextLine);
    EXPECT_EQ(intOf("talkPos_Duzave"), 2);
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 0);
    EXPECT_NE(room().typingCell, nullptr) << "the room's tick ran at once";
}

// The figure shows whole from the head down to the text frame: its top below the header, its cut lower
// edge behind the frame.
TEST_F(EventTextTest, TheFigureStandsBetweenTheHeaderAndTheTextFrame) {
    using engine::testing::worldRect;
    openOn(DataList{DataMap{{"message", "ab"}, {"charaNumber", "Misaki"}, {"charaVisible", true}}});
    const engine::Rect figure = worldRect(*room().eventCharaSprite);
    const engine::Rect frame = worldRect(*app().findNode("limeTalk_Chara/Node_1/frame"));
    // World y grows upwards, so a figure below the header has its top at or under the header's
    // lower edge.
    EXPECT_LE(figure.maxY(), worldRect(*room().headerNode).minY());
    // Together with the next check this puts the figure's lower edge within the height of the
    // frame, where the frame covers the cut.
    EXPECT_GE(figure.minY(), frame.minY());
    EXPECT_LE(figure.minY(), frame.maxY());
}

TEST_F(EventTextTest, ATapWhileTypingCompletesTheLineWithoutGoingOn) {
    openOn(DataList{DataMap{{"message", "こんにちは"}}, DataMap{{"message", "two"}}});
    // 0.1 s longer than the wait that shows one character, so two of the five are out. Each takes
    // three bytes in UTF-8, and a typewriter stepping by bytes would show a broken character here.
    wait(0.75);
    EXPECT_EQ(shownText(), "こん") << "one whole character per step";
    // Two releases within one step of the typewriter.
    room().onEventSendTapped();
    EXPECT_EQ(shownText(), "こんにちは");
    // The text is whole, but the typewriter has not yet taken the step that marks the line
    // finished, so a quick double tap cannot skip a line the player has not read.
    room().onEventSendTapped();
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 0) << "not finished before the next step";
    wait(0.1);
    send();
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 1);
}

// The text must reach the label as plain data. Run through a format call, %s and %d would ask for
// arguments that do not exist.
TEST_F(EventTextTest, AMessageShowsPercentSignsAsTheyAre) {
    openOn(DataList{DataMap{{"message", "%sと%d"}}});
    wait(2.0);
    EXPECT_EQ(shownText(), "%sと%d");
}

TEST_F(EventTextTest, ACharacterOutsideTheHeroinesKeepsThePicture) {
    // The first line gives the sprite a known picture, and the second names somebody the overlay
    // has no picture for.
    openOn(DataList{DataMap{{"message", "a"}, {"charaNumber", "Mayu"}},
                    DataMap{{"message", "b"}, {"charaNumber", "Lilian"}}});
    const engine::SpriteFrame* mayu = room().eventCharaSprite->getSpriteFrame();
    ASSERT_NE(mayu, nullptr);
    wait(1.3);
    send();
    EXPECT_EQ(room().eventCharaSprite->getSpriteFrame(), mayu);
    // Switching to a character that has a picture changes the frame, which shows that the equality
    // above was not due to a sprite that never changes.
    room().setCharaSprite(kDuzave);
    EXPECT_NE(room().eventCharaSprite->getSpriteFrame(), mayu);
}

// The index within the entry does not outlive the room: left at 1, it is 0 after reopening, while
// the phase still says that the event is running.
TEST_F(EventTextTest, ReopeningTheRoomStartsTheEntryAgain) {
    openOn(DataList{DataMap{{"message", "a"}}, DataMap{{"message", "b"}}});
    wait(1.3);
    send();
    ASSERT_EQ(intOf("limeEventInPos_Duzave"), 1);
    reopen();
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 0);
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseEventText);
}

TEST_F(EventTextTest, AnEntryWithoutLinesIsPassedOverWithALogLine) {
    engine::test::LogCapture log;
    // This entry is built by line() alone and so has no kEventInLimeList at all.
    setScript({line(talkText, "before"), line(talkEventText, ""), line(talkText, "after")});
    place(phaseNextLine, 1);
    open();
    untilTick(1);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"has no lines"})) << log.dump();
    EXPECT_FALSE(room().eventPanel->isVisible());
    // The position steps from 1 to 2 over the empty entry. If it stayed, the room would meet the
    // same entry at each later post.
    EXPECT_EQ(intOf("talkPos_Duzave"), 2);
    untilTick(5);
    EXPECT_EQ(logged(), (std::vector<std::string>{"after"})) << "the room stays usable";
}

TEST_F(EventTextTest, ALinePositionOutsideTheListStartsAgain) {
    engine::test::LogCapture log;
    store().setInt("limeEventInPos_Duzave", 9);
    setScript({inTalkEvent(DataList{DataMap{{"message", "only"}}})});
    // The room opens with the event phase already stored, so the overlay comes from the room's
    // set-up and not from a tick that posts the entry.
    place(phaseEventText, 0);
    open();
    EXPECT_EQ(intOf("limeEventInPos_Duzave"), 0) << "the room's set-up starts it again";
    // The set-up has turned the overlay on already. The flag is cleared by hand and the bad index
    // stored again, so that setEventObjectMode itself has to deal with index 9 in a list of one.
    room().eventOverlayActive = false;
    store().setInt("limeEventInPos_Duzave", 9);
    room().setEventObjectMode(true);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"line 9 of 1"})) << log.dump();
    EXPECT_EQ(room().eventMessage, "only");
}

}  // namespace
