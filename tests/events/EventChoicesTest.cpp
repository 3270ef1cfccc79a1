// The choice panel and the answers: placement and the random swaps, hint marks, each kind of answer
// (graded sounds, the final decision), the answer recorded in the event log (in every ending variant
// that holds the question), one answer per question, and questions with nothing to choose.

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Shared ground for the tests of ordinary questions, which all reach their choice through ask().
// Tests of the final decision build their scripts themselves, because those live in named ending
// variants.
class EventChoicesTest : public EventTest {
protected:
    // Opens on a question with these answers (and one reaction per answer), typed out and offered.
    EventScene* ask(DataList answers) {
        prepare(1, 0);
        DataList reactions;
        // Each reaction carries the index of its answer, so the line shown after a choice tells
        // which answer the scene took.
        for (std::size_t i = 0; i < answers.size(); ++i)
            reactions.push_back(line(("reaction " + std::to_string(i)).c_str()));
        // The script must be in place before open(), as the scene starts on its first line, which
        // is the question.
        putScript(1, 0, script({question("どうする？", answers, reactions), line("after")}));
        EventScene* scene = open();
        // The answers are offered only when the question is fully typed, so this finishes the
        // typing.
        typeOut();
        return scene;
    }
    float y(engine::Node* node) { return node->getPosition().y; }
    std::vector<std::string> effects() { return app().audio().effectsPlayed(); }
    // Reads the first line of the first script of Part1, the place where ask() puts its question.
    // It goes to the saved file and not to the scene, so it proves that the answer was really
    // written.
    DataMap questionOnDisk() { return eventLogOnDisk().get("saveEventLog").get("Part1").at(0).at(0).asMap(); }
};

TEST_F(EventChoicesTest, TwoAnswersStandInPlaceWithTheThirdButtonHiddenAndUntouchable) {
    EventScene* scene = ask(DataList{answer("行く", 1), answer("やめる", 0)});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(random().pendingDoubles(), 0u);
    EXPECT_FLOAT_EQ(y(scene->choiceButtons[0]), 35.0f);
    EXPECT_FLOAT_EQ(y(scene->choiceButtons[1]), -75.0f);
    // The marks stand 40 above their buttons: 35 + 40 = 75 and -75 + 40 = -35.
    EXPECT_FLOAT_EQ(y(scene->choiceHintSprites[0]), 75.0f);
    EXPECT_FLOAT_EQ(y(scene->choiceHintSprites[1]), -35.0f);
    EXPECT_FALSE(scene->choiceButtons[2]->isVisible());
    EXPECT_FALSE(scene->choiceButtons[2]->isTouchEnabled());
    EXPECT_EQ(scene->offeredChoices.size(), 2u);
    EXPECT_TRUE(scene->messageBarShown) << "the panel slides in once the question is typed";
    // The highest heart among the offered answers, here 1 of 1 and 0. The grading of an answer is
    // relative to this.
    EXPECT_EQ(scene->bestChoiceHeart, 1);
}

TEST_F(EventChoicesTest, ThreeAnswersSwapEachPlaceWithPlaceZeroOrOneByTheRandomSource) {
    // One number is used per button: 0.7 and 0.9 pick place 1, 0.2 picks place 0. The first two
    // swaps cancel each other out, and the third exchanges -75 and -185 between the second and
    // third button.
    random().queueDoubles({0.7, 0.2, 0.9});
    EventScene* scene = ask(DataList{answer("a", 1), answer("b", 2), answer("c", 3)});
    ASSERT_NE(scene, nullptr);
    // Layout places 35, -75, -185; i=0 swaps with 1, i=1 with 0, i=2 with 1.
    EXPECT_FLOAT_EQ(y(scene->choiceButtons[0]), 35.0f);
    EXPECT_FLOAT_EQ(y(scene->choiceButtons[1]), -185.0f);
    EXPECT_FLOAT_EQ(y(scene->choiceButtons[2]), -75.0f);
    EXPECT_FLOAT_EQ(y(scene->choiceHintSprites[1]), -145.0f) << "the marks move with their buttons";
    // Only positions are swapped. Names, labels and indexes stay with their buttons, so a choice
    // means the same answer wherever its button stands.
    EXPECT_EQ(app().text("btnLine3/choiceLabel"), "c") << "the answers stay on their buttons";
}

// The log button stays clear of every answer, so aiming at one never picks the other.
TEST_F(EventChoicesTest, TheLogButtonStandsClearOfTheAnswers) {
    constexpr float kClearance = 20.0f;
    // No random numbers are queued, and none are needed: a swap only deals out the same three
    // places, so the area covered by the answers is the same either way.
    EventScene* scene = ask(DataList{answer("a", 1), answer("b", 2), answer("c", 3)});
    ASSERT_NE(scene, nullptr);
    app().advance(engine::seconds(1.0));  // the panel has slid in
    engine::Rect log = engine::testing::worldRect(*scene->logButton);
    // Grows the log button's rectangle by 20 on each side, which means moving the origin by 20 and
    // adding 40 to both lengths. An overlap with the grown rectangle means a gap smaller than the
    // clearance.
    log.origin = {log.origin.x - kClearance, log.origin.y - kClearance};
    log.size = {log.size.width + 2 * kClearance, log.size.height + 2 * kClearance};
    for (engine::Node* button : scene->choiceButtons) {
        EXPECT_FALSE(engine::testing::worldRect(*button).intersects(log)) << button->getName();
    }
}

TEST_F(EventChoicesTest, HintMarksAreDrawnByHeartsAndSkipDigitsTheAtlasCannotDraw) {
    // One answer for each case of the mark: a heart of 0 without digits, -2 with the digit 2 and
    // no sign in the digits, and 12, which has two digits and gets none.
    EventScene* scene = ask(DataList{answer("a", 0), answer("b", -2), answer("c", 12)});
    ASSERT_NE(scene, nullptr);
    auto* keep = dynamic_cast<engine::Sprite*>(scene->choiceHintSprites[0]);
    EXPECT_EQ(keep->getChildByName("hintDigits"), nullptr) << "a heart of 0 has no digits";
    auto* down = dynamic_cast<engine::Sprite*>(scene->choiceHintSprites[1]);
    ASSERT_NE(down->getChildByName("hintDigits"), nullptr);
    EXPECT_EQ(down->getChildByName("hintDigits")->getDisplayedText(), "2");
    EXPECT_EQ(scene->choiceHintSprites[2]->getChildByName("hintDigits"), nullptr) << "12 is beyond the atlas";
    EXPECT_FALSE(scene->choiceHintSprites[0]->isVisible()) << "hidden until hints are bought";
    // Hints reveal all marks together, including the one whose number could not be drawn.
    scene->setHint(true);
    EXPECT_TRUE(scene->choiceHintSprites[2]->isVisible());
}

// One row of the table: the hearts of the offered answers, the index chosen, the sounds expected
// and the gauge afterwards, counted from a start of 50.
struct Grading {
    const char* name;
    std::vector<int> hearts;
    int chosen;
    std::vector<std::string> sounds;
    int intimacy;
};

// The fixture already brings in the test base class, so the parameter comes from
// WithParamInterface. TestWithParam would add that base a second time.
class GradingTest : public EventChoicesTest, public ::testing::WithParamInterface<Grading> {};

TEST_P(GradingTest, AnAnswerMovesTheIntimacyIsRecordedShownAndGraded) {
    const Grading& c = GetParam();
    // Halfway up, so an answer can move the gauge in both directions without touching an end.
    store().setFloat(key("characterIntimacyGauge"), 50.0);
    DataList answers;
    for (int heart : c.hearts) answers.push_back(answer(("answer " + std::to_string(heart)).c_str(), heart));
    EventScene* scene = ask(answers);
    ASSERT_NE(scene, nullptr);
    // Buttons are named from 1 and answers counted from 0, so answer 1 is btnLine2. Tapping by
    // name also makes the random swap of places irrelevant here.
    app().tap(("btnLine" + std::to_string(c.chosen + 1)).c_str());
    // Compares the complete list of effects played, so an additional sound fails the test as much
    // as a wrong one.
    EXPECT_EQ(effects(), c.sounds);
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), static_cast<float>(c.intimacy));
    // The choice is kept in two places, in the question's entry of the event log on disk and in
    // the key-value store, and both must agree.
    EXPECT_EQ(questionOnDisk().get("eventQuestionPos").asInt(), c.chosen);
    EXPECT_EQ(store().getInt(key("eventSelectAnswerNumber_")), c.chosen);
    EXPECT_EQ(scene->textMode, EventScene::reactionText);
    EXPECT_EQ(scene->nameLabel->getString(), kPlayer);
    EXPECT_FALSE(app().isShown("switchGuard"));
    EXPECT_NE(scene->talkLogNameRow, nullptr) << "the answer is logged under the player's name";
    // After the answer come the reaction with the same index and then the line after the question,
    // which is one step each.
    next();
    EXPECT_EQ(scene->lineText, "reaction " + std::to_string(c.chosen));
    next();
    EXPECT_EQ(scene->lineText, "after");
}

// The sound depends on the heart and on the best one on offer. The best answer gets the second
// sound even when it is 0, a smaller gain the first, a loss the third, and a 0 below a better
// answer stays silent. The gauge moves by the heart alone: 50 + 3 = 53, 50 - 1 = 49.
INSTANTIATE_TEST_SUITE_P(Answers, GradingTest,
                         ::testing::Values(Grading{"best", {3, 1, -1}, 0, {"se_answer_up2.ogg"}, 53},
                                           Grading{"some", {3, 1, -1}, 1, {"se_answer_up1.ogg"}, 51},
                                           Grading{"worse", {3, 1, -1}, 2, {"se_answer_down.ogg"}, 49},
                                           Grading{"none below the best", {2, 0}, 1, {}, 50},
                                           Grading{"all none", {0, 0}, 1, {"se_answer_up2.ogg"}, 50}),
                         testnames::ByName());

TEST_F(EventChoicesTest, AFinalDecisionPlaysTheBannerSetsTheJudgeAndStillMovesTheIntimacy) {
    // Part 4 holds the endings, which are stored by variant name and not by number as in the other
    // part used here.
    prepare(4, 0);
    store().setFloat(key("characterIntimacyGauge"), 40.0);
    DataMap good = answer("好き", 5);
    // This flag is what makes the question a final decision. It is set on the answers, and its
    // value is the verdict that the answer stores.
    good.set("finalJudge", true);
    DataMap bad = answer("さよなら", -5);
    bad.set("finalJudge", false);
    // The question stands at line 1 of both low variants; after the decision the good one plays on.
    putEnding("Bad1", script({line("前"),
                              question("どうする？", DataList{good, bad}, DataList{line("bad yes"), line("bad no")}),
                              line("bad end")}));
    putEnding("Good1", script({line("前"),
                               question("どうする？", DataList{good, bad}, DataList{line("good yes"), line("good no")}),
                               line("good end")}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    next();
    typeOut();
    EXPECT_NE(app().tryFindNode("eventTurningPoint"), nullptr) << "the banner comes before the panel";
    EXPECT_FALSE(scene->hintButton->isTouchEnabled()) << "no hints for the final decision";
    // The banner removes itself in this time, and only then can the answer buttons be tapped.
    app().advance(engine::seconds(2.0));
    EXPECT_EQ(app().tryFindNode("eventTurningPoint"), nullptr);
    app().tap("btnLine1");
    EXPECT_TRUE(store().getBool(key("finalJudge")));
    // The final decision changes the gauge like any other answer, 40 + 5 = 45, but without the
    // banner that usually shows it.
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), 45.0f);
    EXPECT_EQ(app().tryFindNode("pickSlider"), nullptr) << "no intimacy banner for the final decision";
    // Both variants hold the question at index 1, so the chosen index 0 must appear in each.
    // Otherwise the log would depend on which ending was read later.
    const DataMap endings = eventLogOnDisk().get("saveEventLog").get("Part4").asMap();
    EXPECT_EQ(endings.get("Good1").at(1).get("eventQuestionPos").asInt(), 0);
    EXPECT_EQ(endings.get("Bad1").at(1).get("eventQuestionPos").asInt(), 0) << "recorded in every variant";
    next();
    EXPECT_EQ(scene->lineText, "good yes") << "the reaction of the variant the decision leads to";
    next();
    EXPECT_EQ(scene->lineText, "good end");
}

TEST_F(EventChoicesTest, TwoButtonsReleasedInOneFrameRecordOneAnswer) {
    store().setFloat(key("characterIntimacyGauge"), 10.0);
    EventScene* scene = ask(DataList{answer("a", 2), answer("b", 1)});
    ASSERT_NE(scene, nullptr);
    // Calls the handler directly, twice without a frame in between, as two releases in one frame
    // would. The first call wins: 10 + 1 = 11, where counting both would give 13 and letting the
    // last one win would give 12.
    scene->answerChoice(1);
    scene->answerChoice(0);
    EXPECT_EQ(store().getInt(key("eventSelectAnswerNumber_")), 1);
    EXPECT_FLOAT_EQ(Common::getIntimacy(kName), 11.0f);
    EXPECT_EQ(questionOnDisk().get("eventQuestionPos").asInt(), 1);
}

TEST_F(EventChoicesTest, AQuestionWithNothingToChooseIsLoggedAndPlaysAsAnOrdinaryLine) {
    prepare(1, 0);
    // The two ways of having nothing to choose: a list that is empty and a line without the list
    // at all. Both must play on without ever opening the choice panel.
    DataMap empty = question("なにも無い", DataList{});
    DataMap missing{{"talkTag", 1}, {"message", "リストも無い"}};
    putScript(1, 0, script({empty, missing, line("after")}));
    // Recording starts before open(), because the warning is due by the time the scene stands on
    // its first line.
    engine::testing::LogRecorder log;
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.contains("has no \"questionList\"; played as an ordinary line", engine::LogLevel::Warning));
    EXPECT_EQ(scene->textMode, EventScene::normalText);
    next();
    EXPECT_EQ(scene->lineText, "リストも無い");
    next();
    EXPECT_EQ(scene->lineText, "after");
}

TEST_F(EventChoicesTest, AQuestionOpenedWhileHintsAreDrawnShowsNoMarksAndKeepsTheHintButtonGrey) {
    // Set before the scene opens, as if hints had been used and the scene left before an answer
    // was given.
    store().setBool(key("hintDraw_"), true);
    EventScene* scene = ask(DataList{answer("a", 2), answer("b", 1)});
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->choiceHintSprites[0]->isVisible()) << "the marks are set before the answers are offered";
    EXPECT_FALSE(scene->hintButton->isTouchEnabled());
    // Any answer clears the flag, so hints hold for one question only and have to be bought again
    // for the next.
    app().tap("btnLine2");
    EXPECT_FALSE(store().getBool(key("hintDraw_"))) << "the next answer takes the hints back";
}

}  // namespace

namespace {

using namespace eventtest;

// Covers the path from the hint button through its two popups: the first asks whether to use a
// pair, the second confirms it. The tests start with a given stock and check the store, the popups
// and the marks.
class HintGlassesTest : public EventTest {
protected:
    EventScene* askWithGlasses(int glasses) {
        // The stock is written before the scene opens, so the badge shows it from the start. It is
        // stored under a plain name, while the flag for drawn hints goes through key().
        store().setInt("itemHintNum", glasses);
        prepare(1, 0);
        putScript(1, 0, script({question("どうする？", DataList{answer("a", 2), answer("b", -1)}), line("after")}));
        EventScene* scene = open();
        typeOut();
        // Gives the panel time to slide in before a test taps the hint button.
        app().advance(engine::seconds(0.5));
        return scene;
    }
};

TEST_F(HintGlassesTest, UsingAPairShowsTheMarksSpendsItAndGreysTheButton) {
    EventScene* scene = askWithGlasses(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(app().isShown("imgBatch"));
    app().tap("btnHint");
    ASSERT_NE(app().tryFindNode("itemHintUsePop"), nullptr);
    app().tap("itemHintUsePop/btnUse");
    // One pair is spent, 2 - 1 = 1, and the flag is stored along with it, so the hints remain paid
    // for if the scene is opened again.
    EXPECT_EQ(store().getInt("itemHintNum"), 1);
    EXPECT_TRUE(store().getBool(key("hintDraw_")));
    EXPECT_EQ(app().tryFindNode("itemHintUsePop"), nullptr);
    EXPECT_NE(app().tryFindNode("itemHintCompPop"), nullptr);
    // The button goes grey although a pair is left, since a second use on the same question would
    // bring nothing.
    EXPECT_FALSE(scene->hintButton->isTouchEnabled());
    EXPECT_TRUE(scene->choiceHintSprites[0]->isVisible());
    EXPECT_TRUE(scene->choiceHintSprites[1]->isVisible());
    EXPECT_EQ(app().text("labelHintItemNum"), "1");
    // The marks are already visible behind this popup; closing it only clears the view.
    app().tap("itemHintCompPop/btnOk");
    EXPECT_EQ(app().tryFindNode("itemHintCompPop"), nullptr);
}

TEST_F(HintGlassesTest, WithoutGlassesTheUseSaysSoAndSpendsNothing) {
    EventScene* scene = askWithGlasses(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(app().isShown("imgBatch"));
    // The popup opens even with an empty stock. The stock is checked on use, which closes the
    // popup, shows a notice and must leave the count at 0 and not at -1.
    app().tap("btnHint");
    app().tap("itemHintUsePop/btnUse");
    EXPECT_EQ(store().getInt("itemHintNum"), 0);
    EXPECT_FALSE(store().getBool(key("hintDraw_")));
    EXPECT_EQ(app().tryFindNode("itemHintUsePop"), nullptr);
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_FALSE(scene->choiceHintSprites[0]->isVisible());
}

}  // namespace

namespace {

using namespace eventtest;

// Looks at a final decision whose two ending variants do not match: only the variant being left
// knows the question.
class FinalDecisionSwitchTest : public EventTest {};

TEST_F(FinalDecisionSwitchTest, AnAnswerLeadingToAVariantWithoutTheQuestionIsStillShownAndTheEndingGoesOn) {
    prepare(4, 0);
    // A heart of 0 keeps the gauge out of this test, so the verdict alone leads from Bad1 to
    // Good1.
    DataMap good = answer("好き", 0);
    good.set("finalJudge", true);
    putEnding("Bad1",
              script({question("どうする？", DataList{good}, DataList{line("bad reaction")}), line("bad end")}));
    putEnding("Good1", script({line("good line"), line("good end")}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    typeOut();
    app().advance(engine::seconds(2.0));
    // Created just before the tap, so it hears only what the answer itself causes and nothing from
    // opening the scene.
    engine::testing::LogRecorder log;
    app().tap("btnLine1");
    EXPECT_EQ(scene->lineText, "好き") << "the offered answer is shown";
    EXPECT_FALSE(log.contains("fits no script", engine::LogLevel::Warning))
        << "recorded in the variant that holds the question";
    next();
    EXPECT_EQ(scene->textMode, EventScene::normalText);
    EXPECT_EQ(scene->talkPos, 1) << "no reaction in the new variant: on to its next line";
    next();
    EXPECT_EQ(scene->lineText, "good end");
}

}  // namespace
