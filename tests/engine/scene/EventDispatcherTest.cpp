/*
 * Checks who hears a touch or key, in what order, and what happens when listeners or nodes come
 * and go meanwhile. The fixture's listeners append their name and the event to a shared log, so a
 * test compares one list of strings for order, claiming and swallowing together. A touch goes
 * first to the began handlers; those that return true get its later events. A listener is
 * registered either with a fixed priority or with a node, and in the second case its place follows
 * the node's drawing order and it is dropped when the node is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/KeyListener.h"
#include "engine/scene/TouchListener.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

// The handlers in these tests ignore the touch's position, so order, claims and swallowing alone
// decide who hears it.
constexpr Vec2 kInside{50, 50};
constexpr Size kBox{100, 100};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.run(scene);
    }
    EventDispatcher& dispatcher() { return app.director().getEventDispatcher(); }

    Node* addBox(Node* parent, const char* name, int z = 0) {
        Node* box = Node::create();
        box->setName(name);
        box->setContentSize(kBox);
        parent->addChild(box, z);
        return box;
    }

    // A listener that logs "<name> <event>" and claims when `claims`.
    TouchListener* listen(const std::string& name, bool claims, bool swallows) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [=, this](const Touch&) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [=, this](const Touch&) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [=, this](const Touch&) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [=, this](const Touch&) { log.push_back(name + " cancelled"); };
        return listener;
    }

    HeadlessApp app;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, OrderIsNegativeFixedThenTopmostNodeFirstThenPositiveFixed) {
    Node* back = addBox(scene, "back");
    Node* front = addBox(scene, "front", 1);
    Node* behind = addBox(scene, "behind", -1);
    // A child draws over its parent, so it has to hear the touch before "back" although both lie
    // below "front".
    Node* child = addBox(back, "child");
    // The listeners are registered in an order unlike the expected one, so a dispatcher that
    // merely kept the order of arrival would fail.
    dispatcher().addListenerWithFixedPriority(listen("fixed+5", true, false), 5);
    dispatcher().addListenerWithSceneGraphPriority(listen("back", true, false), back);
    dispatcher().addListenerWithSceneGraphPriority(listen("front", true, false), front);
    dispatcher().addListenerWithSceneGraphPriority(listen("behind", true, false), behind);
    dispatcher().addListenerWithSceneGraphPriority(listen("child", true, false), child);
    dispatcher().addListenerWithFixedPriority(listen("fixed-195", true, false), -195);
    dispatcher().addListenerWithFixedPriority(listen("fixed-200", true, false), -200);
    app.touchDown(kInside);
    app.touchUp(kInside);
    const std::vector<std::string> expected{"fixed-200 began", "fixed-195 began", "front began",   "child began",
                                            "back began",      "behind began",    "fixed+5 began", "fixed-200 ended",
                                            "fixed-195 ended", "front ended",     "child ended",   "back ended",
                                            "behind ended",    "fixed+5 ended"};
    // The ended events follow the same order as the began events. With no listener swallowing,
    // each of the seven hears both.
    EXPECT_EQ(log, expected);
}

// A popup raised by its global z takes touches before anything of the scene, however deep it was
// added and however high the local z of what lies beneath (a list's badge at z 114 over a tutorial
// at z 112).
TEST_F(EventDispatcherTest, ARaisedNodeTakesTouchesBeforeEverythingNotRaised) {
    Node* page = addBox(scene, "page");
    Node* popup = addBox(page, "popup", 112);
    Node* badge = addBox(scene, "badge", 114);
    Node* higher = addBox(scene, "higher", 200);
    popup->setGlobalZOrder(1);
    higher->setGlobalZOrder(2);
    // The first element spells out its pair type, and the plain braces after it are converted to
    // that type. No listener claims or swallows, so the touch gets through to each of them.
    for (auto [name, node] : {std::pair{"page", page}, {"popup", popup}, {"badge", badge}, {"higher", higher}})
        dispatcher().addListenerWithSceneGraphPriority(listen(name, false, false), node);
    app.touchDown(kInside);
    // Global z decides among the raised nodes, 2 before 1. The rest go by the scene's order, where
    // the badge at local z 114 lies over the page at 0.
    const std::vector<std::string> expected{"higher began", "popup began", "badge began", "page began"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventDispatcherTest, ANonSwallowingWatcherSeesEveryTouchAndTheSwallowerStopsTheRest) {
    Node* popup = addBox(scene, "popup", 2);
    Node* button = addBox(scene, "button", 1);
    // The negative priority puts the watcher ahead of the scene's nodes, so it has already heard
    // the touch when the popup swallows it.
    dispatcher().addListenerWithFixedPriority(listen("watcher", true, false), -195);
    dispatcher().addListenerWithSceneGraphPriority(listen("popup", true, true), popup);
    dispatcher().addListenerWithSceneGraphPriority(listen("button", true, true), button);
    app.touchDown(kInside);
    app.touchMove(kInside + Vec2{5, 0});
    app.touchUp(kInside);
    // The button is missing altogether: the popup claimed and swallowed the touch, so not even its
    // began handler ran.
    EXPECT_EQ(log, (std::vector<std::string>{"watcher began", "popup began", "watcher moved", "popup moved",
                                             "watcher ended", "popup ended"}));
}

TEST_F(EventDispatcherTest, OnlyClaimersGetTheRestAndDisabledOrDetachedListenersHearNothing) {
    Node* a = addBox(scene, "a", 2);
    Node* b = addBox(scene, "b", 1);
    RefPtr<Node> detached = Node::create();
    // This one is set to swallow but does not claim. Swallowing takes effect only with a claim, so
    // "b" still hears the touch.
    dispatcher().addListenerWithSceneGraphPriority(listen("a", false, true), a);
    auto* disabled = listen("off", true, true);
    disabled->setEnabled(false);
    dispatcher().addListenerWithFixedPriority(disabled, -1);
    dispatcher().addListenerWithSceneGraphPriority(listen("b", true, false), b);
    // The node is alive but in no scene, so its listener is registered and yet stays silent.
    dispatcher().addListenerWithSceneGraphPriority(listen("detached", true, false), detached.get());
    app.touchDown(kInside);
    app.touchUp(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "b ended"}));
}

TEST_F(EventDispatcherTest, OneTouchAtATime) {
    dispatcher().addListenerWithFixedPriority(listen("l", true, false), -1);
    // The four events are queued for a single frame, with touch 1 beginning and ending while touch
    // 0 is still down. Only touch 0 is heard, and the end of touch 1 must not be taken for its
    // end.
    app.runner().queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, kInside, 0));
    app.runner().queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, kInside, 1));
    app.runner().queueInput(InputEvent::touch(InputEvent::Type::TouchEnded, kInside, 1));
    app.runner().queueInput(InputEvent::touch(InputEvent::Type::TouchEnded, kInside, 0));
    app.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"l began", "l ended"}));
}

TEST_F(EventDispatcherTest, AClaimedTouchIsCancelledWhenTheNodeLeavesTheScene) {
    // The reference keeps the box alive after it has left the scene.
    RefPtr<Node> box = addBox(scene, "box");
    dispatcher().addListenerWithSceneGraphPriority(listen("box", true, false), box.get());
    dispatcher().addListenerWithFixedPriority(listen("watcher", true, false), 1);
    app.touchDown(kInside);
    box->removeFromParent(false);
    app.touchUp(kInside);
    // Only the listener tied to the removed node is cancelled. The watcher has a fixed priority,
    // so its claim lasts until the touch ends.
    EXPECT_EQ(log, (std::vector<std::string>{"box began", "watcher began", "box cancelled", "watcher ended"}));
}

TEST_F(EventDispatcherTest, AWidgetMayRemoveItselfOrItsParentFromItsOwnHandlers) {
    struct Case {
        const char* name;
        bool removeParent;
        bool inBegan;
    };
    // Covers both victims in both handlers. Removing the parent also takes the button away,
    // although the handler never names it.
    for (const Case& c : {Case{"self in ended", false, false}, Case{"parent in ended", true, false},
                          Case{"self in began", false, true}, Case{"parent in began", true, true}}) {
        SCOPED_TRACE(c.name);
        Node* panel = addBox(scene, "panel");
        Node* button = addBox(panel, "button");
        bool destroyedDuringCall = false;
        auto* listener = TouchListener::create();
        auto removeNow = [&, button, panel] {
            (c.removeParent ? panel : button)->removeFromParent();
            // The dispatcher still holds the node while its handler runs.
            destroyedDuringCall = button->referenceCount() == 0;
            // Reading the name through the raw pointer after the removal also exercises the node's
            // memory, which must still be there.
            EXPECT_EQ(button->getName(), "button");
        };
        listener->onTouchBegan = [&, removeNow](const Touch&) {
            if (c.inBegan) removeNow();
            return true;
        };
        listener->onTouchEnded = [&, removeNow](const Touch&) {
            if (!c.inBegan) removeNow();
        };
        dispatcher().addListenerWithSceneGraphPriority(listener, button);
        app.touchDown(kInside);
        app.touchUp(kInside);
        EXPECT_FALSE(destroyedDuringCall);
        EXPECT_EQ(scene->getChildByName("panel") != nullptr, !c.removeParent);
        EXPECT_EQ(dispatcher().listenerCount(), 0u) << "the listener goes with its node";
        // Where only the button was removed, the panel is still in the scene. It has to go so that
        // the next case's lookup by name finds its own panel.
        scene->removeAllChildren();
        app.frames(1);
    }
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringDispatch) {
    auto* late = listen("late", true, false);
    auto* victim = listen("victim", true, false);
    auto* first = TouchListener::create();
    first->onTouchBegan = [&](const Touch&) {
        log.push_back("first began");
        dispatcher().removeListener(victim);
        // The handler runs for both touches, so the check keeps the late listener from being added
        // a second time.
        if (!late->isRegistered()) dispatcher().addListenerWithFixedPriority(late, -5);
        return false;
    };
    // The priorities matter: -5 for the late listener and -1 for the victim both come after this
    // one, so each would still be reached by the current touch if changes took effect carelessly.
    dispatcher().addListenerWithFixedPriority(first, -10);
    dispatcher().addListenerWithFixedPriority(victim, -1);
    app.touchDown(kInside);
    app.touchUp(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"first began"})) << "added ones hear the next touch, removed ones nothing";
    log.clear();
    app.touchDown(kInside);
    app.touchUp(kInside);
    // "first" returns false, so it hears no end. The late listener now takes part from the
    // beginning of the touch and claims it.
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "late began", "late ended"}));
}

// Removals by node are swept in bulk: a listener taken off with its node and registered again, here
// or on another node, is heard once, and the count holds only the registered ones.
TEST_F(EventDispatcherTest, AListenerRemovedWithItsNodeAndRegisteredAgainIsHeardOnce) {
    std::vector<Node*> rows;
    // Ten listeners that are soon removed by node give the sweep a batch to clear, with the moving
    // listener caught up in it.
    for (int i = 0; i < 10; ++i) {
        rows.push_back(addBox(scene, "row"));
        dispatcher().addListenerWithSceneGraphPriority(listen("row " + std::to_string(i), false, false), rows.back());
    }
    auto* moving = listen("moving", true, false);
    Node* first = addBox(scene, "first");
    Node* second = addBox(scene, "second");
    dispatcher().addListenerWithSceneGraphPriority(moving, first);
    for (Node* row : rows) dispatcher().removeListenersForTarget(row);
    dispatcher().removeListenersForTarget(first);
    // The listener counts as unregistered as soon as its node's listeners are removed, whenever
    // the sweep happens.
    EXPECT_FALSE(moving->isRegistered());
    dispatcher().addListenerWithSceneGraphPriority(moving, second);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
    app.touchDown(kInside);
    app.touchUp(kInside);
    // A stale entry left over from the first node would show up here as a second "moving began".
    EXPECT_EQ(log, (std::vector<std::string>{"moving began", "moving ended"}));
    dispatcher().removeListener(moving);
    // The listener is already gone, so this call finds nothing to remove, and the count must stay
    // at zero.
    dispatcher().removeListenersForTarget(second);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyListenersHearReleasesWithTheKeyCode) {
    std::vector<KeyCode> released;
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode code) { released.push_back(code); };
    Node* layer = addBox(scene, "layer");
    dispatcher().addListenerWithSceneGraphPriority(keys, layer);
    app.key(KeyCode::Back);
    // Ends the test before the element is read if nothing was released.
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], KeyCode::Back);
    // Pins the number behind the name, so that renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    layer->removeFromParent();
    app.key(KeyCode::Back);
    EXPECT_EQ(released.size(), 1u) << "the listener went with its node";
}

}  // namespace
