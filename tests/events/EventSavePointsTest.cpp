// Save points and the resume: what a counted line writes, and a table of save records that the
// catch-up replays silently, each time ending (at the saved line, at an open question, past a line
// whose text has changed, at the end of the script).

#include <string>
#include <vector>

#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Checks both directions of a save point: what stepping through lines writes, and where an event
// opened on a stored record comes to rest. The resume cases write the record before opening, since
// the catch-up has already finished when open() returns. One seven-line script with two questions
// and several music changes serves them all, and each case differs in its record and in whether
// the second question was answered. Music, effects, intimacy and the save point are then checked
// for traces of the replay.
class EventSavePointsTest : public EventTest {
protected:
    void save(int point, int phase, const std::string& text) {
        store().setInt("eventSavePoint_Duzave_1_0", point);
        store().setInt("eventSavePhase_Duzave_1_0", phase);
        store().setString("eventSaveLastMessage_Duzave_1_0", text);
    }
    std::string music() { return engine::testing::RecordingAudioBackend::nameOf(app().audio().currentMusic()); }
};

TEST_F(EventSavePointsTest, ACountedLineWritesItsPositionPhaseAndTextUnderTheEventsKeys) {
    prepare(1, 0);
    putScript(1, 0, script({line("一"), line("二", {{"animationTag", "0"}}), line("三", {{"animationTag", "1"}})}));
    ASSERT_NE(open(), nullptr);
    // The default of -9 tells a missing record from a real position 0, which the opening line
    // writes.
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_1_0", -9), 0);
    next();
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_1_0", -9), 1) << "\"0\" is no effect and counts";
    EXPECT_EQ(store().getInt("eventSavePhase_Duzave_1_0", -9), EventScene::normalText);
    EXPECT_EQ(store().getString("eventSaveLastMessage_Duzave_1_0"), "二");
    next();
    // The third line is on show, but its effect value keeps the record on the second.
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_1_0", -9), 1) << "any other effect value does not count";
    EXPECT_EQ(Common::getEventSaveData(kDuzave, 1, 0), 1) << "the talk room reads the same point";
}

// `point` and `savedText` form the stored record, and the fields with "After" say where the
// catch-up must stop. `talkPosAfter` is normally one past the line shown, but equals the
// question's own position while that is open.
struct Resume {
    const char* name;
    int point;
    std::string savedText;
    // Where the catch-up ends: the line shown and the text machine's state.
    std::string lineAfter;
    int talkPosAfter;
    int modeAfter;
    std::string musicAfter;
    // The second question was answered in the earlier visit too.
    bool secondAnswered = false;
};

class ResumeTest : public EventSavePointsTest, public ::testing::WithParamInterface<Resume> {};

TEST_P(ResumeTest, TheCatchUpReplaysSilentlyAndAlwaysEnds) {
    const Resume& c = GetParam();
    prepare(1, 0);
    DataMap answered =
        question("どっち？", DataList{answer("海", 2), answer("山", 1)}, DataList{line("海ね"), line("山ね")});
    // Position 0 is the first answer, so the replay passes through the reaction "海ね" and not "山ね".
    answered.set("eventQuestionPos", 0);
    DataMap again = question("また？", DataList{answer("うん", 1)});
    // Without this the second question stays unanswered and is the furthest the catch-up can go.
    if (c.secondAnswered) again.set("eventQuestionPos", 0);
    putScript(
        1, 0,
        script({line("%sくん、おはよう", {{"eventBgmNumber", 11}, {"eventSeNumber", 22}}), line("二行目"), answered,
                line("四行目", {{"eventBgmOff", 1}}), line("五行目", {{"eventBgmNumber", 1}}), again, line("最後")}));
    // Replaying the stored answer "海", worth 2, as a new one would show up as 32.
    store().setFloat(key("characterIntimacyGauge"), 30.0);
    save(c.point, EventScene::normalText, c.savedText);
    engine::testing::LogRecorder log;
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->lineText, c.lineAfter);
    EXPECT_EQ(scene->talkPos, c.talkPosAfter);
    EXPECT_EQ(scene->textMode, c.modeAfter);
    EXPECT_FALSE(scene->resumeMode);
    EXPECT_FALSE(scene->skipMode);
    EXPECT_EQ(scene->skipCount, 0);
    EXPECT_EQ(music(), c.musicAfter);
    // The first line carries effect 22, which would be on record if the replay made it heard.
    for (const std::string& effect : app().audio().effectsPlayed()) EXPECT_NE(effect, "se_decide.ogg") << "silent";
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), 30.0f) << "no heart is added again";
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_1_0"), c.point) << "the catch-up writes no save point";
    // An open question is left out because a step does not get past it without an answer.
    if (c.modeAfter != EventScene::questionText) {
        next();
        // After the last line there is no other text to show, so the loading fade counts as going
        // on.
        EXPECT_TRUE(scene->lineText != c.lineAfter || lastChange() == "Loading via Fade 0.3 s")
            << "the event goes on from there (or ends, past its end)";
    }
}

// Two records share point 3 and are told apart by their text: "海ね" rests on the reaction at 3,
// "四行目" on the line after it at 4. The changed name no longer matches its saved text, yet the line
// at point 0 is still found. Point 9 is held at the open question at 5, while 99, with both
// questions answered, ends on the last line with position 7, the script's length.
INSTANTIATE_TEST_SUITE_P(
    Records, ResumeTest,
    ::testing::Values(Resume{"mid text", 1, "二行目", "二行目", 2, EventScene::normalText, "bgm_prologue.ogg"},
                      Resume{"saved reaction", 3, "海ね", "海ね", 3, EventScene::normalText, "bgm_prologue.ogg"},
                      Resume{"music stopped on the way", 3, "四行目", "四行目", 4, EventScene::normalText, ""},
                      Resume{"after a name change", 0, "タロウくん、おはよう", "サトルくん、おはよう", 1,
                             EventScene::normalText, "bgm_prologue.ogg"},
                      Resume{"a saved text no line has", 4, "", "五行目", 5, EventScene::normalText, "bgm_home.ogg"},
                      Resume{"an open question on the way", 9, "最後", "また？", 5, EventScene::questionText,
                             "bgm_home.ogg"},
                      Resume{"past the end", 99, "もう無い", "最後", 7, EventScene::normalText, "bgm_home.ogg", true}),
    testnames::ByName());

}  // namespace
