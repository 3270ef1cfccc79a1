/*
 * Sends touches to a button through a headless app and checks which events and clicks come out.
 * The fixture puts one button in a running scene and records the touch events in order and the
 * clicks as a count. The tests then vary the gesture, the button's state, its size and what lies
 * on top of it. The last three look at the callbacks themselves: they may remove their button,
 * keep state between calls and replace themselves while running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

using Events = std::vector<TouchEventType>;
using enum TouchEventType;

class WidgetTouchTest : public ::testing::Test {
protected:
    // Runs anew for each test, so positions, listeners and counts never carry over from one to the
    // next. The scene is already running when a test body starts, and touches can be sent at once.
    void SetUp() override {
        scene = Scene::create();
        button = Button::create();
        button->setContentSize(Size(100.f, 50.f));
        button->setPosition(200.f, 300.f);  // anchored at its centre: 150..250 x 275..325
        button->setName("btn");
        button->addTouchEventListener([this](Ref*, TouchEventType type) { events.push_back(type); });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);
        app.run(scene);
    }

    testing::HeadlessApp app;
    Scene* scene = nullptr;
    Button* button = nullptr;
    Events events;
    int clicks = 0;
};

TEST_F(WidgetTouchTest, GestureTable) {
    const Vec2 inside(200.f, 300.f), elsewhere(400.f, 600.f);
    struct Case {
        const char* gesture;
        std::vector<Vec2> path;  // down, moves..., up
        bool cancelInstead;
        Events expected;
        // A release inside the button clicks, even if the finger was outside in between. A release
        // outside turns into Canceled and does not click, and a touch that began elsewhere never
        // belongs to the button.
        int clicks;
    } cases[] = {
        {"tap", {inside, inside}, false, {Began, Ended}, 1},
        {"drag out and release outside", {inside, elsewhere, elsewhere}, false, {Began, Moved, Canceled}, 0},
        {"drag out and back in", {inside, elsewhere, inside, inside}, false, {Began, Moved, Moved, Ended}, 1},
        {"cancelled by the system", {inside, inside}, true, {Began, Moved, Canceled}, 0},
        {"down outside", {elsewhere, inside}, false, {}, 0},
    };
    for (const auto& c : cases) {
        events.clear();
        clicks = 0;
        app.touchDown(c.path.front());
        // Sends only the points between the first and the last. A tap has two points, so the loop
        // does not run at all; the drag out and back has four and gives two moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) app.touchMove(c.path[i]);
        // A cancelled gesture has no release, so its last point is sent as a move, which is where
        // the Moved in that row comes from.
        if (c.cancelInstead) {
            app.touchMove(c.path.back());
            app.cancel();
        } else {
            app.touchUp(c.path.back());
        }
        EXPECT_EQ(events, c.expected) << c.gesture;
        EXPECT_EQ(clicks, c.clicks) << c.gesture;
        EXPECT_FALSE(button->isHighlighted()) << c.gesture;
    }
}

TEST_F(WidgetTouchTest, DisabledAndTouchDisabledIgnoreTouchesAndSayWhy) {
    struct Case {
        bool enabled;
        bool touchEnabled;
        bool visible;
        const char* reason;
    } cases[] = {
        {false, true, true, "is disabled"},
        {true, false, true, "is not touch-enabled"},
        {true, true, false, "is invisible"},
    };
    // Each row switches off exactly one of the three conditions and sets the other two again, so
    // the reason given must belong to that one.
    for (const auto& c : cases) {
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        button->setVisible(c.visible);
        events.clear();
        app.touchDown(button->getWorldCenter());
        app.touchUp(button->getWorldCenter());
        EXPECT_TRUE(events.empty()) << c.reason;
        EXPECT_EQ(button->whyNotTouchable(button->getWorldCenter()), c.reason);
    }
    // With all three back on, the reason is empty and a tap works, so the refusals above left
    // nothing behind.
    button->setEnabled(true);
    button->setTouchEnabled(true);
    button->setVisible(true);
    EXPECT_EQ(button->whyNotTouchable(button->getWorldCenter()), "");
    EXPECT_TRUE(app.tap("btn"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, HitAreaFollowsAResize) {
    // The point is 60 right of the centre: outside a half width of 50, inside one of 70.
    const Vec2 point(260.f, 300.f);
    EXPECT_FALSE(button->hitTest(point));
    button->setContentSize(Size(140.f, 50.f));  // now 130..270, still centred at 200
    EXPECT_TRUE(button->hitTest(point));
}

TEST_F(WidgetTouchTest, TouchEnabledPanelSwallowsWhatLiesBeneath) {
    Panel* cover = Panel::create(Size(640.f, 1136.f));
    cover->setBackgroundColor(Color3B::kBlack);
    cover->setBackgroundColorOpacity(120);
    // Added after the button, so the panel lies over it and covers the whole screen. Its colour
    // plays no part: until touch is enabled, the button still gets the tap through it.
    scene->addChild(cover);
    app.frames();
    app.touchDown(Vec2(200.f, 300.f));
    app.touchUp(Vec2(200.f, 300.f));
    EXPECT_EQ(events, Events({Began, Ended})) << "a touch-disabled panel lets touches through";
    events.clear();
    cover->setTouchEnabled(true);
    app.touchDown(Vec2(200.f, 300.f));
    app.touchUp(Vec2(200.f, 300.f));
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, ButtonMayRemoveItselfFromItsCallback) {
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) {
        events.push_back(type);
        // The button leaves the scene in the middle of handling its own event, so the widget has
        // to survive until its callback has returned.
        if (type == Ended) static_cast<Node*>(sender)->removeFromParent();
    });
    EXPECT_TRUE(app.tap("btn"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTouchTest, StateInAMutableCallbackLastsFromTapToTap) {
    std::vector<int> seen;
    // The count lives inside the stored callback. If the widget ran a fresh copy for each event,
    // every tap would give 1 and 101 again. The expected order also shows that Ended is heard
    // before the click.
    button->addTouchEventListener([&seen, count = 0](Ref*, TouchEventType type) mutable {
        if (type == Ended) seen.push_back(++count);
    });
    button->addClickEventListener([&seen, count = 100](Ref*) mutable { seen.push_back(++count); });
    for (int tap = 0; tap < 3; ++tap) EXPECT_TRUE(app.tap("btn"));
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 2, 102, 3, 103}));
}

TEST_F(WidgetTouchTest, ACallbackMayReplaceItselfAndTheNewOneRunsFromTheNextEvent) {
    std::vector<std::string> heard;
    button->addTouchEventListener([this, &heard, name = std::string("first")](Ref*, TouchEventType type) {
        if (type != Ended) return;
        // Overwrites the callback that is running at this moment. Its captured name is read
        // afterwards, so the widget must keep the old callback alive until it returns, and the new
        // one must not hear the event now being delivered.
        button->addTouchEventListener([&heard](Ref*, TouchEventType later) {
            if (later == Ended) heard.push_back("second");
        });
        heard.push_back(name);  // the replaced callback's own state is still alive here
    });
    EXPECT_TRUE(app.tap("btn"));
    EXPECT_TRUE(app.tap("btn"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
