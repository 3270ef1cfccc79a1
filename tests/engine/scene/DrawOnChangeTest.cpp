/*
 * Checks that with draw-on-change enabled, the director draws a frame only when something visible
 * has changed. Most cases sit in a table: each one changes a settled scene, lets one second of
 * frames run and compares the number of drawn frames with a range. Two separate tests cover how
 * long the main loop may wait for its next work, and that each frame is drawn when the mode is
 * off. The count is taken after the scene has settled, so its first drawing does not add to a
 * case's result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/MainQueue.h"
#include "engine/scene/MoveBy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/scene/Wait.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EditBox.h"
#include "tests/TestNames.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesASecond = 60;
constexpr float kSquareSide = 10.f;
constexpr float kSparkSize = 8.f;

// What the scene holds while a case runs: a label showing "a" and a small square (a change that
// covers no pixel draws no frame, so the box must show something).
struct StillScreen {
    Scene* scene = nullptr;
    Label* label = nullptr;
    Node* box = nullptr;
};

// One row of the table. Both bounds are inclusive; they are equal where the count is exact and
// apart where the first or last frame of an animation may fall on either side.
struct DrawCase {
    const char* name;
    // Done once the screen has settled; then one second of frames runs.
    std::function<void(StillScreen&, HeadlessApp&)> change;
    int minDrawn;
    int maxDrawn;
};

// Puts the change in the middle of the measured second, so it happens inside a running frame and
// still has time to be drawn. The callback is moved into the timer because it runs long after this
// function has returned.
void afterHalfASecond(StillScreen& s, std::function<void()> change) {
    s.scene->scheduleOnce(
        "change", [change = std::move(change)](float) { change(); }, seconds(0.5));
}

const DrawCase kDrawCases[] = {
    {"a still screen draws nothing", [](StillScreen&, HeadlessApp&) {}, 0, 0},
    {"a timer that changes a label redraws once",
     [](StillScreen& s, HeadlessApp&) { afterHalfASecond(s, [label = s.label] { label->setString("b"); }); }, 1, 1},
    {"a clock that sets the text already shown draws nothing",
     [](StillScreen& s, HeadlessApp&) {
         // Fires about ten times in the measured second with the same text, so a setter that
         // reported a change without comparing would show up as several draws.
         s.scene->schedule(
             "clock", [label = s.label](float) { label->setString("a"); }, seconds(0.1));
     },
     0, 0},
    {"a node moved, hidden and recoloured in one frame redraws once",
     [](StillScreen& s, HeadlessApp&) {
         // The three setters run in one callback and therefore in one frame, which must draw once
         // and not three times.
         afterHalfASecond(s, [box = s.box] {
             box->setPosition(10.f, 10.f);
             box->setVisible(false);
             box->setColor(Color3B::kBlack);
         });
     },
     1, 1},
    {"setting the values a node already has draws nothing",
     [](StillScreen& s, HeadlessApp&) {
         // Each setter gets back the value the node already holds, so none of them may ask for a
         // redraw.
         afterHalfASecond(s, [box = s.box] {
             box->setPosition(box->getPosition());
             box->setOpacity(box->getOpacity());
             box->setScale(box->getScale());
         });
     },
     0, 0},
    {"a child added and one removed",
     [](StillScreen& s, HeadlessApp&) {
         // The child arrives at 0.25 s and the box leaves at 0.5 s, in different frames, so each
         // change costs a draw of its own.
         s.scene->scheduleOnce(
             "add", [scene = s.scene](float) { scene->addChild(Node::create()); }, seconds(0.25));
         afterHalfASecond(s, [box = s.box] { box->removeFromParent(); });
     },
     2, 2},
    {"a shape drawn into a draw node",
     [](StillScreen& s, HeadlessApp&) {
         // Adding the node is the first draw, and the line half a second later is the second.
         DrawNode* shapes = DrawNode::create();
         s.scene->addChild(shapes);
         afterHalfASecond(s, [shapes] { shapes->drawLine({}, {1.f, 1.f}, Color4F{1.f, 1.f, 1.f, 1.f}); });
     },
     2, 2},
    {"a half-second move draws each of its frames",
     [](StillScreen& s, HeadlessApp&) {
         // Half a second is 30 frames; one more is allowed for the frame on the boundary.
         s.box->runAction(MoveBy::create(seconds(0.5), {100.f, 0.f}));
     },
     kFramesASecond / 2, kFramesASecond / 2 + 1},
    {"a wait runs frames at the full pace but draws none",
     [](StillScreen& s, HeadlessApp&) { s.box->runAction(Wait::create(seconds(0.5))); }, 0, 0},
    {"a hidden node's move draws only its hiding",
     [](StillScreen& s, HeadlessApp&) {
         // Hiding the box is a visible change and draws once. The positions that the move sets
         // afterwards cover no pixel.
         s.box->setVisible(false);
         s.box->runAction(MoveBy::create(seconds(0.5), {100.f, 0.f}));
     },
     1, 1},
    {"a node under a hidden parent changes without drawing",
     [](StillScreen& s, HeadlessApp&) {
         // Adding the child and hiding its parent fall into the same frame, which is the one draw.
         // The child's move at 0.5 s adds none.
         Node* child = Node::create();
         s.box->addChild(child);
         s.box->setVisible(false);
         afterHalfASecond(s, [child] { child->setPosition(5.f, 5.f); });
     },
     1, 1},
    {"a node outside the scene changes without drawing",
     [](StillScreen& s, HeadlessApp&) {
         // The timer's copy of the RefPtr keeps the node alive until the callback runs, as no
         // parent holds it.
         RefPtr<Node> detached = Node::create();
         afterHalfASecond(s, [detached] { detached->setPosition(5.f, 5.f); });
     },
     0, 0},
    {"a transition draws each of its frames",
     [](StillScreen&, HeadlessApp& app) {
         app.director().replaceScene(Transition::fade(seconds(0.5), Scene::create()));
     },
     kFramesASecond / 2, kFramesASecond / 2 + 2},
    {"a touch redraws the frames it is delivered in",
     [](StillScreen&, HeadlessApp& app) {
         app.touchDown({5.f, 5.f});
         app.touchUp({5.f, 5.f});
     },
     2, 2},
    {"work from another thread redraws once", [](StillScreen&, HeadlessApp&) { MainQueue::instance().post([] {}); }, 1,
     1},
    {"a particle system draws while it runs",
     [](StillScreen& s, HeadlessApp&) {
         // 40 particles a second for 0.25 s makes 10, the system's total. The last ones are born
         // near 0.25 s and live another 0.25 s, so drawing may last from 15 frames up to about 30.
         ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(10);
         sparks->setDuration(0.25f);
         sparks->setLife(0.25f);
         sparks->setEmissionRate(40.f);
         sparks->setStartSize(kSparkSize);
         sparks->setEndSize(kSparkSize);
         s.scene->addChild(sparks);
     },
     kFramesASecond / 4, kFramesASecond / 2 + 2},
    {"a focused edit box redraws for each blink of its caret",
     [](StillScreen& s, HeadlessApp&) {
         // One draw shows the focused box, and two more follow as the caret changes in the course
         // of the second.
         EditBox* box = EditBox::create(Size(200.f, 40.f));
         s.scene->addChild(box);
         box->openKeyboard();
     },
     1 + 2, 1 + 2},
    {"a paused director draws nothing, its resume once",
     [](StillScreen& s, HeadlessApp& app) {
         // The label changes during the pause, yet the ten frames draw nothing; the resume then
         // shows the new text in a single draw.
         app.director().pause();
         s.label->setString("b");
         app.frames(10);
         app.director().resume();
     },
     1, 1},
};

class DrawOnChange : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawOnChange, DrawsOnlyWhatChanged) {
    const DrawCase& c = GetParam();
    HeadlessApp app;
    app.director().setDrawOnChange(true);
    StillScreen s;
    s.scene = Scene::create();
    s.label = Label::createWithTTF("a", "", 20.f);
    DrawNode* square = DrawNode::create();
    square->drawSolidRect({}, {kSquareSide, kSquareSide}, Color4F{1.f, 1.f, 1.f, 1.f});
    s.box = square;
    s.scene->addChild(s.label);
    s.scene->addChild(s.box);
    app.run(s.scene);
    app.frames(2);
    // An empty optional means that no frame is needed at all. Without this check, leftover work
    // from the setup could be counted against the case.
    ASSERT_EQ(app.director().timeUntilWork(), std::nullopt) << "the screen has settled with nothing to do";
    const std::uint64_t before = app.director().getDrawnFrameCount();
    c.change(s, app);
    app.advance(seconds(1));
    const auto drawn = static_cast<int>(app.director().getDrawnFrameCount() - before);
    EXPECT_GE(drawn, c.minDrawn);
    EXPECT_LE(drawn, c.maxDrawn);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawOnChange, ::testing::ValuesIn(kDrawCases), testnames::ByName());

// Walks through the answers of timeUntilWork: zero when a frame is wanted at once, a time when
// only a timer is pending, and an empty optional when there is nothing to do.
TEST(DrawOnChangeWork, TheLoopMayWaitForTheNextTimerOnlyWhenTheLastFrameWasStill) {
    HeadlessApp app;
    Director& director = app.director();
    director.setDrawOnChange(true);
    Scene* scene = Scene::create();
    Node* box = Node::create();
    scene->addChild(box);
    app.run(scene);
    // The frame that showed the scene drew: the next one comes at once.
    EXPECT_EQ(director.timeUntilWork(), Duration());
    app.frames(1);
    EXPECT_EQ(director.timeUntilWork(), std::nullopt);
    scene->scheduleOnce(
        "later", [box](float) { box->setPositionX(3.f); }, seconds(0.5));
    // Stops the test here if there is no value, because the next line dereferences it.
    ASSERT_TRUE(director.timeUntilWork().has_value());
    EXPECT_NEAR(director.timeUntilWork()->asSeconds(), 0.5, 1e-6);
    box->setPositionY(2.f);
    EXPECT_EQ(director.timeUntilWork(), Duration()) << "a change waits to be drawn";
    app.frames(1);
    box->runAction(Wait::create(seconds(1.0)));
    app.frames(1);
    EXPECT_EQ(director.timeUntilWork(), Duration()) << "a running action wants the next frame";
    box->stopAllActions();
    // The timer was set four frames ago: one for the position, one with the wait running and these
    // two after it was stopped. That leaves 0.5 - 4/60, about 0.433 s.
    app.frames(1);
    app.frames(1);
    EXPECT_NEAR(director.timeUntilWork()->asSeconds(), 0.5 - 4 * kFrame, 1e-6);
}

TEST(DrawOnChangeWork, EveryFrameDrawsWhenItIsOff) {
    HeadlessApp app;
    app.run(Scene::create());
    const std::uint64_t before = app.director().getDrawnFrameCount();
    // Nothing changes in the empty scene, yet five frames give five draws, because the mode is off
    // unless a test turns it on.
    app.frames(5);
    EXPECT_EQ(app.director().getDrawnFrameCount() - before, 5u);
}

}  // namespace
