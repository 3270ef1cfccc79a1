/*
 * Plays the animations of a sample layout on a headless app and checks node values, end callbacks
 * and what happens when the tree goes away during play. The fixture parses the layout once, builds
 * a node tree from it, puts that tree in a running scene and attaches a timeline. Time moves when
 * a test calls advance, so frame counts follow from the seconds given: at 60 frames a second, 0.1
 * s is 6 frames. Animations are frame ranges on one shared timeline, picked by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace engine {
namespace {

// A sample screen: a list of buttons and a bar that slides in once or pulses in a loop.
constexpr const char* kSample = R"({
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "node", "name": "Node_1", "position": [0, 0], "children": [
      {"type": "sprite", "name": "bar", "position": [0, 0]}]},
    {"type": "listView", "name": "list", "size": [640, 300], "children": [
      {"type": "button", "name": "btnA", "size": [640, 100]},
      {"type": "button", "name": "btnB", "size": [640, 100]}]}
  ]},
  "animations": {"moveIn": {"start": 0, "end": 30}, "pulse": {"start": 40, "end": 46}},
  "timeline": [
    {"node": "Node_1", "property": "position", "keys": [{"frame": 0, "value": [-300, 0]}, {"frame": 30, "value": [300, 0]}]},
    {"node": "Node_1/bar", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 15, "value": true}]},
    {"node": "Node_1/bar", "property": "opacity", "keys": [{"frame": 40, "value": 255}, {"frame": 46, "value": 0}]}
  ]})";

// Gives each test a running scene with the sample tree and one attached timeline that is not yet
// playing. Tests may attach further timelines to the same tree, made from the same document.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Held by shared_ptr because each timeline is created from this same document, while the
        // tree is built from it separately.
        document = std::make_shared<LayoutDocument>(*LayoutDocument::parse(kSample, "res/Sample.csb", errors));
        scene = Scene::create();
        root = LayoutLoader::build(*document);
        // The tree joins the scene before the timeline is attached, so a test can later remove it
        // from a scene that is running.
        scene->addChild(root);
        app.run(scene);
        timeline = Timeline::create(document);
        timeline->runOn(root);
    }

    // Declared first and therefore destroyed last, after the document and the error list.
    testing::HeadlessApp app;
    std::vector<std::string> errors;
    std::shared_ptr<LayoutDocument> document;
    // Plain pointers that own nothing; a test that removes the tree must not use root or timeline
    // afterwards.
    Scene* scene = nullptr;
    Node* root = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, PlaysOnceAndCallsTheEndCallbackOnce) {
    int ended = 0;
    timeline->setAnimationEndCallback("moveIn", [&ended] { ++ended; });
    timeline->play("moveIn", false);
    Node* node = root->findNode("Node_1");
    EXPECT_FLOAT_EQ(node->getPosition().x, -300.f) << "the first frame applies at once";
    app.advance(seconds(0.25));  // frame 15
    // Halfway through frames 0 to 30 the position is halfway between the keys: -300 + 600 * 15 /
    // 30 = 0.
    EXPECT_NEAR(node->getPosition().x, 0.f, 1e-3);
    // The bar's visible key changes from false to true on frame 15, so it already counts on that
    // frame.
    EXPECT_TRUE(root->findNode("Node_1/bar")->isVisible());
    // Now 0.75 s in all, past the end at 0.5 s: the node must rest on its last key and the
    // callback must not come again.
    app.advance(seconds(0.5));
    EXPECT_FLOAT_EQ(node->getPosition().x, 300.f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, LoopingCallsTheEndCallbackAtEveryLoopEnd) {
    int pulses = 0, moves = 0;
    timeline->setAnimationEndCallback("pulse", [&pulses] { ++pulses; });
    timeline->setAnimationEndCallback("moveIn", [&moves] { ++moves; });
    timeline->play("pulse", true);
    // 0.35 s is 21 frames, with loop ends after 6, 12 and 18; the next would be at 24. The extra
    // 0.05 s keeps the stop clear of a loop end, where rounding could change the count.
    app.advance(seconds(0.1 * 3 + 0.05));  // a loop is 6 frames (0.1 s)
    EXPECT_EQ(pulses, 3);
    // Callbacks belong to one animation name, so looping "pulse" leaves the one for "moveIn"
    // alone.
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(timeline->isPlaying());
}

// Two timelines on one tree keep their own animation, loop setting and callbacks.
TEST_F(TimelineTest, SeveralTimelinesRunOnOneTree) {
    Timeline* second = Timeline::create(document);
    second->runOn(root);
    int firstEnds = 0, secondEnds = 0;
    timeline->setAnimationEndCallback("pulse", [&firstEnds] { ++firstEnds; });
    second->setAnimationEndCallback("moveIn", [&secondEnds] { ++secondEnds; });
    timeline->play("pulse", true);
    second->play("moveIn", false);
    app.advance(seconds(0.6));
    // 0.6 s is 36 frames, or six loops, but the sixth ends right at the edge of the span, so five
    // are enough. The 30 frames of "moveIn" end well inside it.
    EXPECT_GE(firstEnds, 5);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(TimelineTest, RemovingTheTreeWhilePlayingStopsItWithoutCallbacks) {
    int ended = 0;
    timeline->setAnimationEndCallback("moveIn", [&ended] { ++ended; });
    timeline->play("moveIn", false);
    // 12 of 30 frames: the animation is still under way when the tree is removed. The second that
    // follows would carry it past its end if it still ran.
    app.advance(seconds(0.2));
    root->removeFromParent();
    app.advance(seconds(1.0));
    EXPECT_EQ(ended, 0);
}

// The callback removes the tree that its own timeline is running on, so the timeline must cope
// with losing its target in the middle of its update. A second would hold about ten loops; a count
// of one shows that it stopped at the first.
TEST_F(TimelineTest, EndCallbackMayRemoveTheTree) {
    int ended = 0;
    timeline->setAnimationEndCallback("pulse", [this, &ended] {
        ++ended;
        root->removeFromParent();
    });
    timeline->play("pulse", true);
    app.advance(seconds(1.0));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Both timelines play the same 6 frames from the same moment, so both ends fall due in one frame.
// The first one's callback removes the tree, and the second must then stay silent although its end
// was reached.
TEST_F(TimelineTest, ATreeRemovedByOneTimelineStopsTheOthersInTheSameFrame) {
    Timeline* second = Timeline::create(document);
    second->runOn(root);
    int secondEnds = 0;
    timeline->setAnimationEndCallback("pulse", [this] { root->removeFromParent(); });
    second->setAnimationEndCallback("pulse", [&secondEnds] { ++secondEnds; });
    timeline->play("pulse", false);
    second->play("pulse", false);
    app.advance(seconds(0.5));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(secondEnds, 0);
}

// The error starts with the name the document was parsed under, and a failed play must leave the
// timeline stopped.
TEST_F(TimelineTest, UnknownAnimationIsLoggedAndIgnored) {
    testing::LogRecorder log;
    timeline->play("fadeAway", false);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(log.contains("res/Sample.csb: no animation \"fadeAway\"", LogLevel::Error));
}

TEST_F(TimelineTest, SampleScreenRunsHeadlessly) {
    timeline->play("pulse", true);
    auto* list = root->findAs<ListView>("list");
    ASSERT_NE(list, nullptr);
    int taps = 0;
    root->findAs<Button>("list/btnB")->addClickEventListener([&taps](Ref*) { ++taps; });
    // Both buttons are 100 high in a list of 300, so btnB fits in view without scrolling.
    EXPECT_TRUE(app.tap("list/btnB"));
    // 2 s is 120 frames, or 20 loops of "pulse": the tap must count once while the loop keeps
    // running.
    app.advance(seconds(2.0));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(timeline->isPlaying());
}

}  // namespace
}  // namespace engine
