// The page: a tap completes the line or takes the next step, holding it fast-forwards, a cancelled
// press does nothing; the end of a script moves the heroine's LIME state on (a table of cases) and
// leaves once, whatever is tapped meanwhile.

#include <algorithm>
#include <string>

#include "bridges/BridgeRecord.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Drives the event page by touch and time, then checks where the text stands and what the end of a
// script leaves behind. Presses, releases and cancels go through the app, and the clock is
// advanced by hand, so each threshold is met from a known moment. Text progress is read from
// talkPos, which is one past the line on show but stays on an open question. The end-of-script
// cases fill the store first, play a one-line script to its end and compare the store, the LIME
// log and the last scene change.
class EventPageTest : public EventTest {
protected:
    // Ten lines are more than the holds in these tests use up, so a step never runs into the end
    // of the script. Each text carries its own position, which makes lineText show how many steps
    // were taken.
    static DataList tenLines() {
        return script({line("l0"), line("l1"), line("l2"), line("l3"), line("l4"), line("l5"), line("l6"), line("l7"),
                       line("l8"), line("l9")});
    }
    int analyticsEvents() {
        const auto& calls = BridgeRecord::calls();
        // The story's own events (the ending screen's ad popups send theirs under "広告").
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const BridgeCall& c) {
            return c.name == "trackEvent" && !c.args.empty() && c.args[0] == "ユーザ情報";
        }));
    }
};

TEST_F(EventPageTest, ATapCompletesTheTypingLineAndTheNextTapShowsTheNextLine) {
    prepare(1, 0);
    putScript(1, 0, script({line("とても長い一行目です"), line("二行目")}));
    ASSERT_NE(open(), nullptr);
    // The start delay plus two typing intervals leaves the first line begun but unfinished, which
    // the next assertion makes sure of.
    app().advance(engine::seconds(EventScene::kTypewriterDelaySeconds + EventScene::kTypewriterSeconds * 2));
    ASSERT_NE(shown(), "とても長い一行目です");
    page();
    EXPECT_EQ(shown(), "とても長い一行目です");
    EXPECT_TRUE(app().isShown("imgGlyph"));
    EXPECT_EQ(event()->talkPos, 1);
    // Time alone must not turn the page. If it did, the following tap would already go past the
    // second line.
    app().advance(engine::seconds(EventScene::kTypewriterSeconds * 2));
    page();
    EXPECT_EQ(event()->lineText, "二行目");
    EXPECT_EQ(event()->talkPos, 2);
    EXPECT_EQ(store().getInt(key("eventTalkPos_")), 2);
}

TEST_F(EventPageTest, HoldingThePageFastForwardsFromAfterThePressEveryFifthOfASecond) {
    prepare(1, 0);
    putScript(1, 0, tenLines());
    ASSERT_NE(open(), nullptr);
    typeOut();
    app().press("textSendBtn");
    app().advance(engine::seconds(0.65));
    EXPECT_EQ(event()->talkPos, 1) << "no step before 0.7 s";
    EXPECT_FALSE(event()->skipMode);
    // 0.65 s and 0.1 s make 0.75 s, just past the first step at 0.7 s.
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(event()->lineText, "l1") << "the first step at 0.7 s";
    EXPECT_TRUE(event()->skipMode);
    // This reaches 1.15 s, which takes in the steps at 0.9 s and 1.1 s and so moves from l1 to l3.
    app().advance(engine::seconds(0.4));
    EXPECT_EQ(event()->lineText, "l3") << "then one every 0.2 s";
    app().frames(4);
    EXPECT_EQ(shown(), "l3") << "shown whole at the next tick";
    app().release();
    EXPECT_EQ(event()->skipCount, 0);
    // The release clears skipCount at once, but skipMode only falls at the next tick; 0.25 s is
    // long enough to hold one 0.2 s interval.
    app().advance(engine::seconds(0.25));
    EXPECT_FALSE(event()->skipMode) << "off at the next fast-forward tick after the release";
    const int pos = event()->talkPos;
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(event()->talkPos, pos) << "no more steps once released";
}

TEST_F(EventPageTest, APressShorterThanHalfASecondIsATapAndACancelledPressDoesNothing) {
    prepare(1, 0);
    putScript(1, 0, tenLines());
    ASSERT_NE(open(), nullptr);
    typeOut();
    app().press("textSendBtn");
    app().advance(engine::seconds(0.4));
    app().release();
    EXPECT_EQ(event()->lineText, "l1");
    // The line is typed out first so that a press wrongly taken as a tap would move on to l2 and
    // be noticed.
    typeOut();
    app().press("textSendBtn");
    app().advance(engine::seconds(0.3));
    app().cancel();
    // A second more would pass the 0.7 s mark if the cancelled press were still counting.
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(event()->lineText, "l1");
    EXPECT_EQ(event()->skipCount, 0);
    EXPECT_FALSE(event()->isScheduled(EventScene::kSkipTimer));
}

TEST_F(EventPageTest, FastForwardStopsAtAnUnansweredQuestion) {
    prepare(1, 0);
    putScript(1, 0, script({line("l0"), line("l1"), question("どうする？", DataList{answer("a", 1)}), line("after")}));
    ASSERT_NE(open(), nullptr);
    typeOut();
    app().press("textSendBtn");
    // Three seconds are time for about a dozen steps, far more than this script has lines, so only
    // the question can be what stops it.
    app().advance(engine::seconds(3.0));
    EXPECT_EQ(event()->textMode, EventScene::questionText);
    // An open question keeps the position on itself, here 2, where an ordinary line would already
    // have moved it to 3.
    EXPECT_EQ(event()->talkPos, 2);
    app().release();
}

// `due`, `lock` and `phaseBefore` are written to the store before the event opens, and the fields
// with "After" are compared once the script has ended. `played` is the part, 0 for the first and 1
// for the second. `analytics` is the number of story events expected, and `backToTalk` tells a
// return to the talk room from an ending.
struct Ending {
    const char* name;
    int episode;
    int played;
    int due;
    int lock;
    int phaseBefore;
    // After:
    int dueAfter;
    int lockAfter;
    int phaseAfter;
    int playModeAfter;
    int analytics;
    bool backToTalk;
};

class ScriptEndTest : public EventPageTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ScriptEndTest, MovesTheLimeStateOnAndClearsTheSavePoint) {
    const Ending& c = GetParam();
    prepare(c.episode, c.played);
    store().setInt(key("eventPartNumber_"), c.due);
    store().setInt(key("talkEpisodeLock_"), c.lock);
    store().setInt(key("limeLimePhase_"), c.phaseBefore);
    store().setBool(key("finalJudge"), true);
    store().setFloat(key("characterIntimacyGauge"), 85.0);
    if (c.episode == EventScene::kFinalEpisode) {
        // The final episode takes its script from an ending variant instead of a numbered part.
        // With the judge flag set and the gauge at 85, "Good2" is the one provided.
        putLimeLog({DataMap{{"talkTag", talkText}, {"message", "やあ"}}, eventLine(4, 2)});
        putEnding("Good2", script({line("最後")}));
    } else {
        putScript(c.episode, c.played, script({line("最後")}));
    }
    ASSERT_NE(open(), nullptr);
    next();
    EXPECT_EQ(store().getInt(key("eventPartNumber_")), c.dueAfter);
    EXPECT_EQ(store().getInt(key("talkEpisodeLock_")), c.lockAfter);
    EXPECT_EQ(store().getInt(key("limeLimePhase_")), c.phaseAfter);
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), c.playModeAfter);
    EXPECT_EQ(analyticsEvents(), c.analytics);
    EXPECT_EQ(Common::getEventSaveData(kDuzave, c.episode, c.played), EventScene::kNoSavePoint);
    // Compares two truth values, so an ending that wrongly loads the talk room fails just as a
    // part that does not return to it.
    EXPECT_EQ(lastChange() == "Loading via Fade 0.3 s", c.backToTalk) << lastChange();
    if (c.backToTalk) {
        EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
    } else {
        EXPECT_TRUE(store().getBool(key("questFirstClear_")));
        EXPECT_EQ(Common::getHeartNumToClear(kDuzave, true), 85);
    }
}

// A pending second part sets the due part back to 0, the lock to -1 and the phase from 3 to 0,
// while a first part sets only the due part to 1. Replaying episode 1's second part while the lock
// is on 2 changes none of the three. The final ending moves phase 3 to 7 and sends its event once:
// with the lock already at -1, or with the part not due, none is sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptEndTest,
    ::testing::Values(Ending{"first part pending", 1, 0, 0, 1, 3, 1, 1, 3, 2, 0, true},
                      Ending{"second part pending", 2, 1, 1, 2, 3, 0, -1, 0, 2, 0, true},
                      Ending{"first part after the second part's line", 1, 0, 1, 1, 3, 1, 1, 3, 2, 0, true},
                      Ending{"replayed first part", 1, 0, 1, -1, 0, 1, -1, 0, 2, 0, true},
                      Ending{"replayed second part of an earlier episode", 1, 1, 0, 2, 3, 0, 2, 3, 2, 0, true},
                      Ending{"final ending", 4, 0, 2, 4, 3, 2, -1, 7, 2, 1, false},
                      Ending{"final ending again", 4, 0, 2, -1, 7, 2, -1, 7, 2, 0, false},
                      Ending{"final ending not due", 4, 0, 0, 4, 0, 2, -1, 0, 2, 0, false}),
    testnames::ByName());

TEST_F(EventPageTest, TapsDuringTheClosingFadeLeaveOnlyOnce) {
    prepare(1, 0);
    putScript(1, 0, script({line("最後")}));
    // The test holds its own reference because it still calls the scene after its replacement has
    // begun.
    const engine::RefPtr<EventScene> scene(open());
    ASSERT_NE(scene, nullptr);
    typeOut();
    page();
    // Counted after the tap that ends the script, so the one allowed change is already included.
    const std::size_t changes = app().sceneChanges().entries().size();
    scene->onPageTouch(engine::TouchEventType::Ended);
    scene->onPageTouch(engine::TouchEventType::Ended);
    app().frames();
    EXPECT_EQ(app().sceneChanges().entries().size(), changes) << "one replacement only";
}

TEST_F(EventPageTest, TheFinalEpisodeHandsOverToTheEndingOnceAndTheAnalyticsEventIsSentOnce) {
    prepare(4, 0);
    store().setInt(key("eventPartNumber_"), 2);
    putLimeLog({DataMap{{"talkTag", talkText}, {"message", "やあ"}}, eventLine(4, 2)});
    putEnding("Bad1", script({line("さようなら")}));
    ASSERT_NE(open(), nullptr);
    next();
    EXPECT_TRUE(event()->endingShown);
    EXPECT_NE(app().tryFindNode("nodeEndingParent"), nullptr) << "the ending screen is shown";
    // One touch goes straight to the handler and one through the page; neither may start the
    // ending or send the event a second time.
    event()->onPageTouch(engine::TouchEventType::Ended);
    page();
    EXPECT_EQ(analyticsEvents(), 1);
    EXPECT_EQ(app().runningScene(), event()->getScene()) << "the final episode stays on its scene";
}

}  // namespace
