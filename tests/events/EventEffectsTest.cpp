// The screen effects: a fade covers the screen for a second, takes the next step itself while covered
// and ignores taps for its two seconds; the shake jumps the window three times and brings it home;
// fast-forward plays none of them.

#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// The tests here share one pattern: put a small script in place, open the scene, then move the
// app's clock by hand and read the scene's state between the moves. The amounts passed to
// advance() are therefore part of each check and are chosen to land between two events of the
// effect.
class EventEffectsTest : public EventTest {
protected:
    // Opens on a plain first line, then taps to the effect line.
    void openAtEffect(const char* tag) {
        // The helper returns void because gtest's ASSERT macros leave a function with a plain
        // return. When it is done the effect is already running, so a test can check the starting
        // state at once.
        prepare(1, 0);
        // Each line has a role: the first lets the effect begin with a tap instead of with the
        // scene, "後" is where the fade's own step lands, and "最後" is left for the first tap after
        // the fade.
        putScript(1, 0, script({line("前"), line("効果", {{"animationTag", tag}}), line("後"), line("最後")}));
        ASSERT_NE(open(), nullptr);
        next();
        ASSERT_EQ(event()->lineText, "効果");
    }
    engine::Vec2 window() { return event()->messageObjParent->getPosition(); }
};

// The fade has two equal halves. The step to the next line comes at the end of the first, when the
// cover is complete, and the busy flag drops at the end of the second.
TEST_F(EventEffectsTest, ABlackFadeCoversTheScreenTakesTheNextStepAndIgnoresTapsForTwoSeconds) {
    openAtEffect("blackFade");
    EXPECT_EQ(event()->effectBusy, 1);
    EXPECT_TRUE(app().isShown("switchGuard"));
    EXPECT_FALSE(app().isShown("imgGlyph")) << "the mark hides before a black fade";
    EXPECT_EQ(event()->switchGuard->getColor(), engine::Color3B::kBlack);
    EXPECT_EQ(event()->lastMessage, "効果") << "an effect line still becomes the last text";
    // The effect line has index 1, so a save taken on it would read 1 here.
    EXPECT_EQ(event()->getSavePoint(), 0) << "the effect line is no save point; line 0 was";
    typeOut();
    page();
    EXPECT_EQ(event()->lineText, "効果") << "a tap during the fade does nothing";
    app().advance(engine::seconds(EventScene::kFadeHalfSeconds));
    EXPECT_EQ(event()->lineText, "後") << "the fade itself took the next step while covered";
    EXPECT_EQ(event()->effectBusy, 1);
    // The extra 0.1 s carries the clock past the exact end of the fade, so the check does not
    // depend on which frame finishes it.
    app().advance(engine::seconds(EventScene::kFadeHalfSeconds) + engine::seconds(0.1));
    EXPECT_EQ(event()->effectBusy, 0);
    EXPECT_FALSE(app().isShown("switchGuard"));
    next();
    EXPECT_EQ(event()->lineText, "最後");
}

TEST_F(EventEffectsTest, AWhiteFadeIsWhiteAndHidesTheMarkItself) {
    openAtEffect("whiteFade");
    EXPECT_EQ(event()->switchGuard->getColor(), engine::Color3B::kWhite);
    EXPECT_FALSE(app().isShown("imgGlyph"));
    // Both halves pass in one advance. Ending on "後" and not on "最後" shows that the fade steps
    // just once.
    app().advance(engine::seconds(EventScene::kFadeHalfSeconds * 2) + engine::seconds(0.1));
    EXPECT_EQ(event()->effectBusy, 0);
    EXPECT_EQ(event()->lineText, "後");
}

// The shake ticks about every 0.1 s, and the first advance of 0.11 s puts each later check just
// behind a tick. Measured from home (320, 210) the jumps are (-5, +10), (+5, -10) and (+5, +10):
// each is an offset from home, not from the previous jump. The fourth tick restores position and
// scale and stops the timer.
TEST_F(EventEffectsTest, TheShakeJumpsThreeTimesAndComesHomeAtTheFourthTick) {
    openAtEffect("shakeWindow");
    const engine::Vec2 home{320.0f, 210.0f};
    EXPECT_EQ(window(), home);
    app().advance(engine::seconds(0.11));
    EXPECT_EQ(window(), (engine::Vec2{315.0f, 220.0f}));
    EXPECT_FLOAT_EQ(event()->messageObjParent->getScale(), 1.2f);
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(window(), (engine::Vec2{325.0f, 200.0f}));
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(window(), (engine::Vec2{325.0f, 220.0f}));
    app().advance(engine::seconds(0.1));
    EXPECT_EQ(window(), home);
    EXPECT_FLOAT_EQ(event()->messageObjParent->getScale(), 1.0f);
    EXPECT_FALSE(event()->isScheduled(EventScene::kShakeTimer));
    EXPECT_EQ(event()->getSavePoint(), 0) << "a shake line is no save point";
}

// The call at 0.21 s comes after two ticks, and 0.41 s is just past the fourth. Had the call begun
// the count again, the window would now be at its second jump, (325, 200), with the timer still
// running.
TEST_F(EventEffectsTest, ASecondShakeWhileTheFirstRunsDoesNotRestartIt) {
    prepare(1, 0);
    // The tag "3" on the first line starts the same shake as the name "shakeWindow" does.
    putScript(1, 0, script({line("a", {{"animationTag", "3"}}), line("b", {{"animationTag", "shakeWindow"}})}));
    ASSERT_NE(open(), nullptr);
    // The first line's shake starts with the scene; the second is asked for two ticks later.
    app().advance(engine::seconds(0.21));
    event()->startShake();
    app().advance(engine::seconds(0.2));
    EXPECT_EQ(window(), (engine::Vec2{320.0f, 210.0f})) << "home after the fourth tick counted from the first";
    EXPECT_FALSE(event()->isScheduled(EventScene::kShakeTimer));
}

TEST_F(EventEffectsTest, FastForwardPlaysNoEffectAndGoesOn) {
    prepare(1, 0);
    putScript(1, 0,
              script({line("l0"), line("l1", {{"animationTag", "blackFade"}}), line("l2", {{"animationTag", "3"}}),
                      line("l3"), line("l4")}));
    ASSERT_NE(open(), nullptr);
    typeOut();
    app().press("textSendBtn");
    // 1.4 s is shorter than the two seconds of a fade, so a fade started on the way would still
    // show in effectBusy.
    app().advance(engine::seconds(1.4));
    EXPECT_EQ(event()->effectBusy, 0);
    EXPECT_FALSE(event()->isScheduled(EventScene::kShakeTimer));
    EXPECT_GE(event()->talkPos, 4);
    app().release();
}

TEST_F(EventEffectsTest, TheSlideMovesCharaInAndOutAlongItsCurve) {
    prepare(1, 0);
    putScript(1, 0, script({line("a")}));
    ASSERT_NE(open(), nullptr);
    // Mode 1 puts Chara at x 1140 at once and then slides to 320; mode 2 goes back from 320 to
    // 1140. The height stays at 200, and 0.45 s is enough for either way.
    event()->setCharaAnimation(1);
    EXPECT_EQ(app().position("Chara"), (engine::Vec2{1140.0f, 200.0f}));
    app().advance(engine::seconds(0.45));
    EXPECT_EQ(app().position("Chara"), (engine::Vec2{320.0f, 200.0f}));
    event()->setCharaAnimation(2);
    app().advance(engine::seconds(0.45));
    EXPECT_EQ(app().position("Chara"), (engine::Vec2{1140.0f, 200.0f}));
}

}  // namespace

namespace {

using namespace eventtest;

// Cases in which an effect meets another source of steps: a held page, or the catch-up to a save
// point.
class EventEffectQuirksTest : public EventTest {};

TEST_F(EventEffectQuirksTest, HoldingThePageDuringAFadeStillTakesFastForwardSteps) {
    prepare(1, 0);
    putScript(1, 0,
              script({line("前"), line("効果", {{"animationTag", "blackFade"}}), line("a"), line("b"), line("c"),
                      line("d")}));
    ASSERT_NE(open(), nullptr);
    next();
    ASSERT_EQ(event()->effectBusy, 1);
    // The cover keeps new touches off the page; a press the page already holds goes on counting.
    event()->onPageTouch(engine::TouchEventType::Began);
    // 0.75 s ends inside the first half of the fade, so the fade has not yet taken its own step.
    // The move from "効果" to "a" can only come from the held press.
    app().advance(engine::seconds(0.75));
    EXPECT_EQ(event()->effectBusy, 1) << "still fading";
    EXPECT_EQ(event()->lineText, "a") << "the fast-forward tick steps on although the page ignores taps";
    event()->onPageTouch(engine::TouchEventType::Canceled);
}

TEST_F(EventEffectQuirksTest, TheCatchUpsFirstStepStillPlaysTheFirstLinesEffect) {
    prepare(1, 0);
    putScript(1, 0, script({line("はじめ", {{"animationTag", "whiteFade"}}), line("二"), line("三")}));
    store().setInt("eventSavePoint_Duzave_1_0", 1);
    store().setString("eventSaveLastMessage_Duzave_1_0", "二");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(event()->effectBusy, 1) << "skipCount is set only after the first step";
    EXPECT_EQ(event()->lineText, "二");
    app().advance(engine::seconds(EventScene::kFadeHalfSeconds) + engine::seconds(0.05));
    EXPECT_EQ(event()->lineText, "三") << "the fade's own step comes after the catch-up";
}

}  // namespace
