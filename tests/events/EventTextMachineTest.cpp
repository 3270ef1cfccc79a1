// The script the event plays (by episode, part and ending variant), the text machine's four modes and
// the typewriter by whole UTF-8 characters, malformed text included.

#include <string>
#include <vector>

#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Checks which script the scene picks, how its text machine steps through questions, and how the
// typewriter reveals a line. The settings and scripts must be stored before open(), which already
// shows the first line. From there the tests step by next(), or call setText() directly, and
// compare lineText, textMode and talkPos: the mode tells what the next step will show, while
// talkPos is the script line reached. The typewriter tests instead sample the label frame by frame
// through typedSteps().
class EventTextMachineTest : public EventTest {
protected:
    // Every text the message label showed, in order, until the line was marked done.
    std::vector<std::string> typedSteps() {
        // The text at the time of the call is the first step, which is the empty string right
        // after open().
        std::vector<std::string> steps{shown()};
        // The glyph appearing marks the line as done; the limit of kMaxTicks frames keeps a stuck
        // typewriter from hanging the test.
        for (int frame = 0; frame < kMaxTicks && !app().isShown("imgGlyph"); ++frame) {
            app().frames();
            // Frames that leave the label unchanged add nothing, so the result lists changes of
            // text and not frames.
            if (shown() != steps.back()) steps.push_back(shown());
        }
        return steps;
    }
};

struct Choice {
    const char* name;
    int episode;
    int part;
    bool judge;
    double intimacy;
    const char* firstLine;
};

class ScriptChoiceTest : public EventTextMachineTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(ScriptChoiceTest, PlaysTheScriptOfItsEpisodePartOrEndingVariant) {
    const Choice& c = GetParam();
    prepare(c.episode, c.part);
    store().setBool(key("finalJudge"), c.judge);
    store().setFloat(key("characterIntimacyGauge"), c.intimacy);
    // Every case stores all of these scripts, each with a text of its own, so the first line shown
    // identifies the one chosen.
    putScript(1, 0, script({line("first part")}));
    putScript(1, 1, script({line("second part")}));
    for (const char* variant : {"Good1", "Good2", "Bad1", "Bad2"}) putEnding(variant, script({line(variant)}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(event()->lineText, c.firstLine);
    EXPECT_EQ(event()->intimacyGauge != nullptr, c.episode != EventScene::kFinalEpisode)
        << "the final episode shows no gauge";
}

// The threshold is inclusive and nothing is rounded up to it: 80.0 gives Good2, while 79.99 still
// gives Good1. The decision selects Good or Bad, the intimacy the 1 or the 2.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptChoiceTest,
                         ::testing::Values(Choice{"first part", 1, 0, false, 0.0, "first part"},
                                           Choice{"second part", 1, 1, false, 0.0, "second part"},
                                           Choice{"good at exactly 80", 4, 0, true, 80.0, "Good2"},
                                           Choice{"good just below 80", 4, 0, true, 79.99, "Good1"},
                                           Choice{"bad at 80", 4, 0, false, 80.0, "Bad2"},
                                           Choice{"bad without intimacy", 4, 0, false, 0.0, "Bad1"}),
                         testnames::ByName());

// The expected steps start with the empty label and end with the whole text, cut at character
// boundaries and not at bytes.
struct Typing {
    const char* name;
    std::string text;
    std::vector<std::string> steps;
};

class TypewriterTest : public EventTextMachineTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TypewriterTest, RevealsWholeCharactersOnePerTickAndNeverReadsPastTheText) {
    prepare(1, 0);
    putScript(1, 0, script({line(GetParam().text.c_str())}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(typedSteps(), GetParam().steps);
    // "abc" ends at 4 and the nine bytes of "こんに" at 10. typeOut() relies on this extra count,
    // since it loops while typedBytes is at most the text's size.
    EXPECT_EQ(event()->typedBytes, GetParam().text.size() + 1) << "one past the end once marked done";
}

// The emoji's four bytes appear in one step, never in part. Continuation bytes with no lead byte
// before them are also revealed together, and the empty text yields a single step because the
// label never changes.
INSTANTIATE_TEST_SUITE_P(Texts, TypewriterTest,
                         ::testing::Values(Typing{"ascii", "abc", {"", "a", "ab", "abc"}},
                                           Typing{"japanese", "こんに", {"", "こ", "こん", "こんに"}},
                                           Typing{"emoji", "a\xF0\x9F\x98\x80", {"", "a", "a\xF0\x9F\x98\x80"}},
                                           Typing{"empty", "", {""}},
                                           // A lead byte whose sequence the text cuts short ends at the text's end.
                                           Typing{"truncated lead", "ab\xE3\x81", {"", "a", "ab", "ab\xE3\x81"}},
                                           Typing{"stray continuation bytes", "\x81\x82", {"", "\x81\x82"}}),
                         testnames::ByName());

TEST_F(EventTextMachineTest, AnUnansweredQuestionStopsEveryStepUntilItIsAnswered) {
    prepare(1, 0);
    putScript(1, 0, script({question("どうする？", DataList{answer("行く", 1), answer("やめる", 0)}), line("after")}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(event()->textMode, EventScene::questionText);
    EXPECT_TRUE(app().isShown("switchGuard")) << "the cover waits with the question";
    // Calling setText() directly bypasses the page and its cover, so it is the text machine itself
    // that must refuse to move.
    for (int step = 0; step < 3; ++step) event()->setText();
    EXPECT_EQ(event()->talkPos, 0);
    EXPECT_EQ(event()->lineText, "どうする？");
}

TEST_F(EventTextMachineTest, AQuestionAnsweredEarlierShowsTheAnswerThenTheReactionWithoutChoices) {
    prepare(1, 0);
    DataMap asked = question("どうする？", DataList{answer("行く", 1), answer("やめる", 0)},
                             DataList{line("行こう！"), line("そっか")});
    // The position is the index of the answer given, and it selects the reaction too: 1 leads to
    // "やめる" and then "そっか", so "行こう！" is never shown.
    asked.set("eventQuestionPos", 1);
    putScript(1, 0, script({asked, line("after")}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(event()->textMode, EventScene::answerEcho);
    EXPECT_TRUE(store().getBool(key("eventIsAnswer_")));
    next();
    EXPECT_EQ(event()->lineText, "やめる");
    EXPECT_EQ(event()->textMode, EventScene::reactionText);
    next();
    EXPECT_EQ(event()->lineText, "そっか");
    // The script position moves on as soon as the reaction is shown, one step before the next
    // line's text appears.
    EXPECT_EQ(event()->talkPos, 1);
    EXPECT_EQ(store().getInt(key("eventQuestionPos_")), 1) << "one reaction shown";
    EXPECT_FALSE(store().getBool(key("eventIsAnswer_")));
    next();
    EXPECT_EQ(event()->lineText, "after");
}

// The question, its answer, an empty reaction step and the next line follow one another, so
// "after" takes three calls of next(). The empty step still has to move talkPos to 1 and return
// the mode to normalText, or the script would stay on the question.
TEST_F(EventTextMachineTest, AQuestionWithoutReactionsNeedsOneMoreStepBeforeTheNextLine) {
    prepare(1, 0);
    DataMap asked = question("どうする？", DataList{answer("行く", 1)});
    asked.set("eventQuestionPos", 0);
    putScript(1, 0, script({asked, line("after")}));
    ASSERT_NE(open(), nullptr);
    next();
    EXPECT_EQ(event()->lineText, "行く");
    next();
    EXPECT_EQ(event()->textMode, EventScene::normalText);
    EXPECT_EQ(event()->talkPos, 1);
    EXPECT_EQ(event()->lineText, "行く") << "nothing new shown by the empty reaction step";
    next();
    EXPECT_EQ(event()->lineText, "after");
}

TEST_F(EventTextMachineTest, AMissingScriptIsLoggedAndTheShippedOneIsPlayed) {
    prepare(2, 0);
    putScript(1, 0, script({line("other episode")}));
    // The recorder has to exist before open(), because the warning is logged while the scene
    // enters.
    engine::testing::LogRecorder log;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(log.contains("has no usable script Part2/0", engine::LogLevel::Warning));
    EXPECT_GT(event()->lineCount, 1);
    next();
    // The last recorded change is still the one that opened the event, so the tap has not started
    // a switch to another scene.
    EXPECT_EQ(lastChange(), "EventScene directly") << "the first tap shows the next line, it does not end it";
}

}  // namespace
