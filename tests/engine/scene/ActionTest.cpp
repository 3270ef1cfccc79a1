/*
 * Runs actions on nodes of a headless app and steps time by hand to see what they leave behind. A
 * table checks the final value of many actions, one test run for each row. The fixture tests then
 * cover order, easing, repetition, tags, removal and stopping an action while it runs. Actions
 * advance just while their node is in the running scene, so the setup runs a scene and adds the
 * node before time is stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/TestNames.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

// One row of the table. The action is made by a function, so it is created inside the test while
// an app exists, not during static initialisation, and each run gets its own.
struct EndValueCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    // Gives the node its state before the action; empty where the defaults will do.
    std::function<void(Node&)> prepare;
    std::function<void(const Node&)> check;
};

// Kept as written: clang-format would split every lambda here that holds a braced list.
// clang-format off
const EndValueCase kEndValues[] = {
    {"MoveTo", [] { return MoveTo::create(seconds(0.5), {100, 50}); }, [](Node& n) { n.setPosition(10, 10); },
     [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 50)); }},
    {"MoveBy", [] { return MoveBy::create(seconds(0.5), {100, 50}); }, [](Node& n) { n.setPosition(10, 10); },
     [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(110, 60)); }},
    {"ScaleTo", [] { return ScaleTo::create(seconds(0.5), 3.f); }, [](Node& n) { n.setScale(2.f); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 3.f); }},
    {"ScaleBy", [] { return ScaleBy::create(seconds(0.5), 3.f, 0.5f); }, [](Node& n) { n.setScale(2.f); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 6.f); EXPECT_FLOAT_EQ(n.getScaleY(), 1.f); }},
    {"RotateTo", [] { return RotateTo::create(seconds(0.5), 30.f); }, [](Node& n) { n.setRotation(300); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 30.f); }},
    {"RotateBy", [] { return RotateBy::create(seconds(0.5), 90.f); }, [](Node& n) { n.setRotation(300); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 390.f); }},
    {"FadeOut", [] { return FadeOut::create(seconds(0.5)); }, [](Node&) {},
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"FadeIn", [] { return FadeIn::create(seconds(0.5)); }, [](Node& n) { n.setOpacity(0); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
    {"TintTo", [] { return TintTo::create(seconds(0.5), {10, 20, 30}); }, [](Node&) {},
     [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30})); }},
    {"BezierTo", [] { return BezierTo::create(seconds(0.5), {{0, 100}, {100, 100}, {100, 0}}); }, [](Node&) {},
     [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 0)); }},
    {"Ease quintic out", [] { return Ease::create(MoveTo::create(seconds(0.5), {80, 0}), easing::quinticOut()); },
     [](Node&) {}, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(80, 0)); }},
    {"Hide", [] { return Hide::create(); }, [](Node&) {}, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
    {"Show", [] { return Show::create(); }, [](Node& n) { n.setVisible(false); },
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(seconds(0.1), {10, 0}), 3); }, [](Node&) {},
     [](const Node& n) { EXPECT_NEAR(n.getPosition().x, 30, 1e-3); }},
    {"Group", [] { return Group::create({MoveBy::create(seconds(0.2), {10, 0}), FadeOut::create(seconds(0.5))}); },
     [](Node&) {}, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 0)); EXPECT_EQ(n.getOpacity(), 0); }},
};
// clang-format on

class ActionEndValues : public ::testing::TestWithParam<EndValueCase> {};

// A new action can be covered by adding a row, as long as it finishes within the half second
// stepped here.
TEST_P(ActionEndValues, LandExactlyOnTheFinalValueAndFinish) {
    const EndValueCase& c = GetParam();
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.run(scene);
    Node* node = Node::create();
    scene->addChild(node);
    // Must come before the action, because relative ones build on it: MoveBy goes from (10, 10) by
    // (100, 50) to (110, 60), and RotateBy from 300 by 90 to 390, without wrapping at 360.
    c.prepare(*node);
    node->runAction(c.make());
    // As long as the longest row. Repeat needs 3 * 0.1 = 0.3 s, and Group lasts as long as its
    // longer part, 0.5 s.
    app.advance(seconds(0.5));
    c.check(*node);
    // Reaching the value is not enough: a finished action must also have left the node's list.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ActionEndValues, ::testing::ValuesIn(kEndValues), testnames::ByName());

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.run(scene);
        node = Node::create();
        scene->addChild(node);
    }

    HeadlessApp app;
    // Plain pointers that own nothing. The node lives through its parent, so a test that removes
    // it must not use this pointer afterwards.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, SequenceRunsStepsInOrderAndInstantStepsInTheFrameTheirTurnComes) {
    std::vector<std::string> log;
    node->runAction(Sequence::create({MoveBy::create(seconds(0.5), {10, 0}), Call::create([&] { log.push_back("a"); }),
                                      Wait::create(seconds(0.5)), Call::create([&] { log.push_back("b"); })}));
    // Stops one frame short of the move's end. The single frame that follows must both finish the
    // move and make the first call.
    app.advance(seconds(0.5) - seconds(1.0 / 60));
    EXPECT_TRUE(log.empty());
    app.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    app.advance(seconds(0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionTest, HalfwayProgressAndEasing) {
    node->runAction(MoveTo::create(seconds(1), {100, 0}));
    app.advance(seconds(0.5));
    EXPECT_NEAR(node->getPosition().x, 50, 0.01);
    Node* eased = Node::create();
    scene->addChild(eased);
    // Added when the first move is half done, and timed from its own start: a quarter of a second
    // takes it as far as the linear move gets in half a second.
    eased->runAction(Ease::create(MoveTo::create(seconds(1), {100, 0}), easing::out(2.f)));
    app.advance(seconds(0.25));
    EXPECT_NEAR(eased->getPosition().x, 50, 0.01) << "t^(1/2) at a quarter is a half";
}

TEST_F(ActionTest, RepeatForeverNeverEndsAndStopsByTag) {
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(seconds(0.5), 90)));
    spin->setTag(3);
    // Four turns of 0.5 s at 90 degrees make 360, and the value is not wrapped back to 0.
    app.advance(seconds(2));
    EXPECT_NEAR(node->getRotation(), 360, 1e-2);
    EXPECT_EQ(node->getActionByTag(3), spin);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // If the action were still running, this second would add another 180 degrees.
    app.advance(seconds(1));
    EXPECT_NEAR(node->getRotation(), 360, 1e-2);
}

TEST_F(ActionTest, RemoveSelfAtTheEndOfASequence) {
    node->runAction(Sequence::create({FadeOut::create(seconds(0.2)), RemoveSelf::create()}));
    app.advance(seconds(0.2));
    // Looks at the scene and not at the node, which may have been freed when it removed itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    // Held by a RefPtr because no parent keeps it alive while frames go by.
    RefPtr<Node> detached = Node::create();
    detached->runAction(MoveBy::create(seconds(0.5), {10, 0}));
    // Twice the action's duration, yet nothing moves: time spent outside the scene is not made up
    // later, and the full 0.5 s is still needed after the node is added.
    app.advance(seconds(1));
    EXPECT_EQ(detached->getPosition(), Vec2{});
    scene->addChild(detached.get());
    app.advance(seconds(0.5));
    EXPECT_EQ(detached->getPosition(), Vec2(10, 0));
}

TEST_F(ActionTest, StopAllActionsInsideACallStopsTheRest) {
    int later = 0;
    // The first call stops the sequence from inside its own step. Both calls are instant, so
    // without a check after each step the second would run in the same frame.
    node->runAction(
        Sequence::create({Call::create([this] { node->stopAllActions(); }), Call::create([&] { ++later; })}));
    app.advance(seconds(0.1));
    EXPECT_EQ(later, 0);
}

}  // namespace

TEST_F(ActionTest, StoppingAnActionThatHoldsTheLastReferenceToAnAnimatedNodeIsSafe) {
    // Freeing the action runs the held node's destructor, which cleans the same action list again.
    constexpr int kHolderTag = 7;
    RefPtr<Node> held(Node::create());
    // Gives the held node an action of its own, so its destructor has something to clean up.
    held->runAction(RepeatForever::create(RotateBy::create(seconds(1), 90)));
    // The lambda copies the RefPtr, which makes the action a co-owner of the held node.
    Action* holder = node->runAction(Sequence::create({Wait::create(seconds(1)), Call::create([held] {})}));
    holder->setTag(kHolderTag);
    // Drops the test's own reference, so that from here on the action's copy is the one that
    // counts.
    held.reset();
    node->stopActionByTag(kHolderTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Steps the action list once more after the stop, which the count above does not exercise.
    app.frames(1);
}
