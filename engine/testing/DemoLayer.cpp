/*
 * Builds a demo screen from plain nodes, listeners and a timer. init wires it all: a touch that
 * begins on the box is claimed, and its end counts a tap and moves the box; the timer copies the
 * tick count into the counter node's tag; the back key starts a fade to a new scene. Tests can
 * read the results through the node names or the two counters.
 */
#include "engine/testing/DemoLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeyListener.h"
#include "engine/scene/MoveBy.h"
#include "engine/scene/TouchListener.h"

namespace engine::testing {

namespace {

constexpr Duration kTickInterval = seconds(1.0);
constexpr Duration kMoveTime = seconds(0.25);
constexpr Duration kFadeTime = seconds(0.5);
constexpr float kBoxX = 100.f;
constexpr float kBoxY = 200.f;

}  // namespace

Scene* DemoLayer::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(create());
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    setName("demo");

    Node* box = Node::create();
    box->setName("box");
    box->setContentSize({kBoxSize, kBoxSize});
    box->setPosition(kBoxX, kBoxY);
    addChild(box);

    Node* counter = Node::create();
    counter->setName("ticks");
    addChild(counter);

    auto* touch = TouchListener::create();
    touch->setSwallowTouches(true);
    // Returning the hit test claims just the touches that begin on the box.
    touch->onTouchBegan = [box](const Touch& t) { return box->hitTest(t.getLocation()); };
    touch->onTouchEnded = [this, box](const Touch&) {
        // Where the finger lifts is not checked, so a touch that began on the box counts as a tap
        // even if it ends elsewhere.
        ++taps_;
        box->runAction(MoveBy::create(kMoveTime, {kStep, 0.f}));
    };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(touch, box);

    auto* keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode code) {
        // Reacts to the release of the key, so holding it down does not start the fade.
        if (code != KeyCode::Back) return;
        Scene* end = Scene::create();
        Node* marker = Node::create();
        marker->setName("end");
        end->addChild(marker);
        Director::instance().replaceScene(Transition::fade(kFadeTime, end));
    };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(keys, this);

    schedule(
        "tick", [this, counter](float) { counter->setTag(++ticks_); }, kTickInterval);
    return true;
}

}  // namespace engine::testing
