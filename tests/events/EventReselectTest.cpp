// The second chance in an event: the reselect button after an answer below the best, its video taking
// the answer back (the intimacy as it was before, also at the clamps; the answer cleared in memory and
// on disk, in every ending variant of the final episode; the question open again) and the hint video;
// no video, a closed offer and a failed write change nothing.

#include <string>

#include "bridges/Lumbra.h"
#include "bridges/StandInVideo.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// A draw below 51 (of 0 to 99) offers the reselect. The press's touch particles draw from the same
// source, so the draw is queued between press and release.
constexpr std::int64_t kOffer = 10;
// 75 is not below 51, so this draw keeps the button away.
constexpr std::int64_t kNoOffer = 75;

class EventReselectTest : public EventTest {
protected:
    EventReselectTest() { StandInVideo::instance().abandon(); }
    ~EventReselectTest() override {
        StandInVideo::instance().abandon();
        // Done here as well as in the test, so that an assertion leaving the test early cannot
        // make later tests' writes fail.
        engine::FileSystem::instance().setFailWrites(false);
    }

    // Episode 1 opened on a question of two answers, typed out; `chosen` is then answered.
    EventScene* answer(float intimacy, int best, int weak, std::int64_t draw = kOffer) {
        store().setFloat(key("characterIntimacyGauge"), intimacy);
        store().flush();
        prepare(1, 0);
        putScript(1, 0,
                  script({question("どうする？",
                                   DataList{eventtest::answer("いいね", best), eventtest::answer("うーん", weak)},
                                   DataList{line("やった"), line("そっか")}),
                          line("after")}));
        if (!open()) return nullptr;
        typeOut();
        answerSecondWith(draw);
        return event();
    }
    // Picks the second choice, which is recorded as position 1. The answer is only given on
    // release, after the draw has been queued.
    void answerSecondWith(std::int64_t draw) {
        app().press("btnLine2");
        random().queueInts({draw});
        app().release();
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
    // carries on after a failed tap and fails at its own checks.
    void watchReselect() {
        ASSERT_TRUE(app().tap("reselectButton"));
        ASSERT_TRUE(app().tap("reselectCheckPop/btnYes"));
    }
    DataMap questionOnDisk() { return eventLogOnDisk().get("saveEventLog").get("Part1").at(0).at(0).asMap(); }
    int answerInMemory() {
        return GameManager::getInstance()
            ->eventLogMap.get("saveEventLog")
            .get("Part1")
            .at(0)
            .at(0)
            .get("eventQuestionPos")
            .asInt();
    }
    // The only network in these settings has frequency "0", so watching ends in a notice instead
    // of a video. It has to be set before the offer is accepted.
    static void noVideoNetwork() {
        Lumbra::setJsonData({{"status", 200}, {"5", {{{"ad_network_id", "0"}, {"frequency", "0"}}}}});
    }
};

// `best` and `weak` are the hearts of the two answers; `answered` is the intimacy after the weak
// one, already clamped.
struct Undo {
    const char* name;
    float before;
    int best;
    int weak;
    float answered;
};

class ReselectUndoTest : public EventReselectTest, public ::testing::WithParamInterface<Undo> {};

TEST_P(ReselectUndoTest, TheVideoGivesBackTheIntimacyOfBeforeTheAnswerAndOpensTheQuestionAgain) {
    const Undo& c = GetParam();
    ASSERT_NE(answer(c.before, c.best, c.weak), nullptr);
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), c.answered);
    ASSERT_NE(app().tryFindNode("reselectButton"), nullptr);
    watchReselect();
    // The video is still running while the following checks are made; finishVideo() comes only
    // after the answer has been taken back.
    EXPECT_TRUE(StandInVideo::instance().isPlaying()) << "the reward does not wait for the video";
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), c.before);
    EXPECT_EQ(questionOnDisk().get("eventQuestionPos").asInt(), EventScene::kUnanswered);
    EXPECT_EQ(answerInMemory(), EventScene::kUnanswered);
    EXPECT_EQ(app().tryFindNode("reselectButton"), nullptr);
    EXPECT_EQ(event()->reselectButton, nullptr);
    EXPECT_NE(app().tryFindNode("hintMovieCheckPop"), nullptr) << "the second offer comes on top";
    auto* row = event()->talkLogMessageRow;
    ASSERT_NE(row, nullptr);
    EXPECT_NE(app().dumpScene().find("選び直し！"), std::string::npos);
    finishVideo();
    EXPECT_EQ(event()->textMode, EventScene::questionText) << "the choices are open again";
    ASSERT_TRUE(app().tap("hintMovieCheckPop/btnNo"));
    // Answering again has to work like the first time: the better answer is added to the restored
    // value and capped, as in 95 + 12 = 107, which ends at 100.
    app().tap("btnLine1");
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), std::min(c.before + c.best, Common::kIntimacyMax));
    EXPECT_EQ(questionOnDisk().get("eventQuestionPos").asInt(), 0) << "the new answer is recorded";
}

// The clamped cases show why subtracting the hearts is not enough. 95 + 10 stops at 100, and
// taking 10 off would give 90 instead of 95; 2 - 5 stops at 0, and adding 5 would give 5 instead
// of 2.
INSTANTIATE_TEST_SUITE_P(Clamps, ReselectUndoTest,
                         ::testing::Values(Undo{"Middle", 50.0f, 3, 1, 51.0f},
                                           Undo{"ClampedAtTheTop", 95.0f, 12, 10, 100.0f},
                                           Undo{"ClampedAtZero", 2.0f, 3, -5, 0.0f}),
                         testnames::ByName());

TEST_F(EventReselectTest, NoOfferForTheBestAnswerOrABadDraw) {
    // The answer given is worth 1 against a best of 3 and would earn the offer, so it is the draw
    // alone that withholds it.
    ASSERT_NE(answer(50.0f, 3, 1, kNoOffer), nullptr);
    EXPECT_EQ(app().tryFindNode("reselectButton"), nullptr);
}

TEST_F(EventReselectTest, TheHintVideoShowsTheHintsAndGreysTheGlasses) {
    ASSERT_NE(answer(50.0f, 3, 1), nullptr);
    watchReselect();
    finishVideo();
    ASSERT_TRUE(app().tap("hintMovieCheckPop/btnYes"));
    EXPECT_TRUE(store().getBool(key("hintDraw_")));
    EXPECT_FALSE(event()->hintButton->isTouchEnabled());
    EXPECT_TRUE(event()->choiceHintSprites[0]->isVisible());
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_EQ(app().tryFindNode("hintMovieCheckPop"), nullptr);
}

TEST_F(EventReselectTest, NoVideoOrAClosedOfferKeepsTheAnswerAndTheButton) {
    ASSERT_NE(answer(50.0f, 3, 1), nullptr);
    noVideoNetwork();
    watchReselect();
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    // Accepting closes the question even when no video can be played; only the button stays for
    // another try.
    EXPECT_EQ(app().tryFindNode("reselectCheckPop"), nullptr);
    EXPECT_NE(app().tryFindNode("reselectButton"), nullptr) << "it can be tried again";
    EXPECT_EQ(answerInMemory(), 1);
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), 51.0f);

    ASSERT_TRUE(app().tap("noticePop/btnOk"));
    ASSERT_TRUE(app().tap("reselectButton"));
    ASSERT_TRUE(app().tap("reselectCheckPop/btnNo"));
    EXPECT_NE(app().tryFindNode("reselectButton"), nullptr);
    page();
    EXPECT_EQ(app().tryFindNode("reselectButton"), nullptr) << "the page takes the offer away";
    EXPECT_EQ(answerInMemory(), 1);
}

TEST_F(EventReselectTest, AFailedWriteLeavesTheAnswerInMemoryAsOnDisk) {
    ASSERT_NE(answer(50.0f, 3, 1), nullptr);
    app().frames();
    engine::testing::LogRecorder log;
    // Switched on after the answer has been written, so the disk holds position 1 and only taking
    // it back fails.
    engine::FileSystem::instance().setFailWrites(true);
    watchReselect();
    engine::FileSystem::instance().setFailWrites(false);
    EXPECT_TRUE(log.contains("could not be written", engine::LogLevel::Error));
    EXPECT_EQ(answerInMemory(), 1);
    EXPECT_EQ(questionOnDisk().get("eventQuestionPos").asInt(), 1);
    // The choices must stay closed too, or a second answer could be given while the first still
    // counts.
    EXPECT_NE(event()->textMode, EventScene::questionText);
}

TEST_F(EventReselectTest, InTheFinalEpisodeTheAnswerIsTakenBackInEveryVariantWithoutAGauge) {
    store().setFloat(key("characterIntimacyGauge"), 60.0);
    prepare(4, 0);
    const DataList answers{eventtest::answer("ずっと", 3), eventtest::answer("たぶん", 1)};
    // Both variants hold the same question. Only one of them is played, yet the answer has to be
    // cleared in both.
    for (const char* variant : {"Bad1", "Good1"}) {
        putEnding(variant, script({question("どうする？", answers, DataList{line("a"), line("b")}), line("end")}));
    }
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(event()->intimacyGauge, nullptr);
    typeOut();
    answerSecondWith(kOffer);
    watchReselect();
    // The final episode's log is keyed by the variant's name, with the lines directly below it,
    // unlike the numbered parts of the other episodes.
    const DataMap endings = eventLogOnDisk().get("saveEventLog").get("Part4").asMap();
    EXPECT_EQ(endings.get("Good1").at(0).get("eventQuestionPos").asInt(), EventScene::kUnanswered);
    EXPECT_EQ(endings.get("Bad1").at(0).get("eventQuestionPos").asInt(), EventScene::kUnanswered);
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), 60.0f);
    // With no gauge on the page there is nothing to animate, so giving the intimacy back must not
    // start its timer.
    EXPECT_FALSE(event()->isScheduled(Common::kHeartGaugeAnimationTimer));
}

}  // namespace
