/*
 * Covers the node tree: lookup, sorting by z, transforms, cascading colour, lifecycle hooks,
 * cleanup on removal, raised drawing order and reference counts. The fixture runs an empty scene
 * in a headless app, so nodes added to it enter at once, and frames move their timers and actions
 * on. Two small Node subclasses write their hooks or draw calls into a log held by the test. Tests
 * that go on using a node after removing it hold it in a RefPtr, because its parent's reference
 * goes with the removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.run(scene);
    }

    Node* add(Node* parent, const char* name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    HeadlessApp app;
    Scene* scene = nullptr;
};

TEST_F(NodeTest, FindsChildrenByNameTagAndPath) {
    Node* a = add(scene, "a");
    Node* b = add(a, "b");
    b->setTag(7);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_EQ(scene->getChildByName("b"), nullptr) << "direct children only";
    EXPECT_EQ(a->getChildByTag(7), b);
    // Unlike getChildByName, a path goes down one level for each part between the slashes.
    EXPECT_EQ(scene->findNode("a/b"), b);
    EXPECT_EQ(scene->findNode("a/missing"), nullptr);
    EXPECT_EQ(scene->findNode(""), nullptr);
    EXPECT_EQ(b->getScene(), scene);
}

TEST_F(NodeTest, EqualZDrawsInOrderOfArrivalAndChangingZResorts) {
    Node* first = add(scene, "first");
    Node* second = add(scene, "second");
    Node* behind = add(scene, "behind", -1);
    std::vector<std::string> order;
    for (const auto& child : scene->getChildren()) order.push_back(child->getName());
    // Only the number is checked here, because the children need not be sorted before a frame has
    // drawn them.
    EXPECT_EQ(order.size(), 3u);
    first->setLocalZOrder(5);
    app.frames(1);  // drawing sorts
    order.clear();
    for (const auto& child : scene->getChildren()) order.push_back(child->getName());
    // The z values are now -1, 0 and 5, so the node that arrived first is the last to draw.
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "second", "first"}));
    (void)second;
    (void)behind;
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionAndRotateClockwise) {
    Node* parent = add(scene, "parent");
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    Node* child = add(parent, "child");
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    // The anchor is the child's centre, (5, 10), and sits at (10, 0) in the parent. The parent
    // doubles that and adds its own position: 100 + 2 * 10 = 120 and 100 + 0 = 100.
    EXPECT_EQ(child->convertToWorldSpace({5, 10}), Vec2(120, 100));
    const Vec2 back = child->convertToNodeSpace({120, 100});
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    child->setRotation(90);
    // The point lies 5 to the right of the centre, or 10 after scaling. A clockwise quarter turn
    // points that downwards, from (120, 100) to (120, 90).
    const Vec2 right = child->convertToWorldSpace({10, 10});  // the centre's right edge turns downwards
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 90, 1e-3);
    EXPECT_TRUE(child->hitTest({120, 100}));
    // Turned and scaled, the box spans x from 100 to 140, so this point lies on its very edge and
    // does not count as a hit.
    EXPECT_FALSE(child->hitTest({140, 100}));
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = add(scene, "parent");
    Node* child = add(parent, "child");
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    // The opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, which becomes
    // 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, HooksReachNodesAddedToARunningTree) {
    Node* late = add(scene, "late");
    // No frame has run since the node was added: joining a running scene runs both entry hooks at
    // once.
    EXPECT_TRUE(late->isRunning());
    EXPECT_TRUE(late->hasEntered());
    late->removeFromParent(false);
    EXPECT_FALSE(late->isRunning());
}

// Overrides that never call the base: the engine still marks the tree and runs its timers.
class BareHooks : public Node {
public:
    static BareHooks* create(std::vector<std::string>& log) {
        auto* node = new BareHooks(log);
        node->autorelease();
        return node;
    }
    void onEnter() override { log_.push_back("onEnter"); }
    void onEntered() override { log_.push_back("onEntered"); }
    void onExitStart() override { log_.push_back("onExitStart"); }
    // Notes whether the node still counts as running inside the hook. It must, so the mark is
    // cleared only after onExit returns.
    void onExit() override { log_.push_back(isRunning() ? "onExit running" : "onExit stopped"); }

private:
    explicit BareHooks(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string>& log_;
};

TEST_F(NodeTest, OverridesNeedNotCallTheBaseHooks) {
    std::vector<std::string> log;
    RefPtr<BareHooks> parent = BareHooks::create(log);
    Node* child = add(parent.get(), "child");
    int runs = 0;
    // Scheduled before the child is in any scene; the timer starts to run once the parent has been
    // added.
    child->schedule(
        "t", [&](float) { ++runs; }, seconds(0));
    scene->addChild(parent.get());
    EXPECT_TRUE(parent->hasEntered());
    EXPECT_TRUE(child->hasEntered());
    app.frames(3);
    EXPECT_EQ(runs, 3);
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
    app.frames(3);
    // Removed with false, the node keeps its timers but no longer runs them, so three more frames
    // leave the count at three.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"onEnter", "onEntered", "onExitStart", "onExit running"}));
}

TEST_F(NodeTest, RemovalCleansUpActionsAndTimersOfTheWholeSubtree) {
    RefPtr<Node> parent = add(scene, "parent");
    Node* child = add(parent.get(), "child");
    int runs = 0;
    child->schedule(
        "t", [&](float) { ++runs; }, seconds(0));
    child->runAction(MoveBy::create(seconds(1), {100, 0}));
    // This action never ends by itself, so only cleanup can bring the parent's number of running
    // actions to zero.
    parent->runAction(RepeatForever::create(RotateBy::create(seconds(1), 90)));
    app.frames(2);
    EXPECT_EQ(runs, 2);
    // Called without false, the removal also cleans up, and it has to reach the child as well as
    // the node being removed.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("t"));
    const Vec2 stoppedAt = child->getPosition();
    // Adding the tree back would wake up any timer or action that had merely been paused.
    scene->addChild(parent.get());
    app.frames(5);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(child->getPosition(), stoppedAt);
}

TEST_F(NodeTest, ANodeMayRemoveItselfOrItsParentFromItsTimerAndItsAction) {
    for (bool parentToo : {false, true}) {
        SCOPED_TRACE(parentToo ? "parent" : "self");
        Node* parent = add(scene, "parent");
        Node* node = add(parent, "node");
        Node* victim = parentToo ? parent : node;
        // The timer belongs to the node that it removes, directly or along with its parent, so the
        // node is taken out of the tree while its own callback is running.
        node->scheduleOnce(
            "bye", [victim](float) { victim->removeFromParent(); }, seconds(0.1));
        app.advance(seconds(0.5));
        EXPECT_EQ(scene->getChildByName("parent") != nullptr, !parentToo);
        scene->removeAllChildren();

        Node* other = add(scene, "other");
        Node* actor = add(other, "actor");
        Node* target = parentToo ? other : actor;
        // The move after the call matters: the sequence still has a step left when its node is
        // removed, and must not carry on with it.
        actor->runAction(
            Sequence::create({Wait::create(seconds(0.1)), Call::create([target] { target->removeFromParent(); }),
                              MoveBy::create(seconds(1), {1, 0})}));
        app.advance(seconds(0.5));
        EXPECT_EQ(scene->getChildByName("other") != nullptr, !parentToo);
        scene->removeAllChildren();
        app.frames(1);
    }
}

// A node that notes its name when it draws.
class Drawer : public Node {
public:
    // Adds the node to its parent and returns it, so that a caller can set the global z in the
    // same statement.
    static Drawer* make(Node* parent, const char* name, std::vector<std::string>& drawn, int z = 0) {
        auto* drawer = new Drawer(drawn);
        drawer->autorelease();
        drawer->setName(name);
        parent->addChild(drawer, z);
        return drawer;
    }
    void draw(RenderContext&, const Transform&) override { drawn_.push_back(getName()); }

private:
    explicit Drawer(std::vector<std::string>& drawn) : drawn_(drawn) {}
    std::vector<std::string>& drawn_;
};

// A popup raised by its global z draws over the whole scene, however deep it was added and however
// high the local z of what it must cover; raised nodes go by global z; a hidden one stays hidden.
TEST_F(NodeTest, RaisedNodesDrawAfterTheRestOfTheSceneByGlobalZ) {
    std::vector<std::string> drawn;
    Node* page = Drawer::make(scene, "page", drawn);
    Node* popup = Drawer::make(page, "popup", drawn, 112);
    Drawer::make(popup, "popupText", drawn);
    Drawer::make(scene, "badge", drawn, 114);
    Drawer::make(scene, "hint", drawn, 200)->setGlobalZOrder(2);
    popup->setGlobalZOrder(1);
    Node* hidden = Drawer::make(scene, "hidden", drawn);
    hidden->setVisible(false);
    // Raising a node does not free it from its hidden parent, so it must be missing from the drawn
    // list.
    Drawer::make(hidden, "raisedButHidden", drawn)->setGlobalZOrder(1);

    NullRenderBackend context;
    // Visits the scene directly with a backend of its own, so the log holds exactly one pass.
    scene->visit(context, Transform::identity());
    // The popup leaves its place under the page and takes its text along, although only the popup
    // itself has a global z. The hint, at 2, comes after it.
    EXPECT_EQ(drawn, (std::vector<std::string>{"page", "badge", "popup", "popupText", "hint"}));

    std::vector<std::string> walked;
    Node::walkInDrawOrder(*scene, [&](Node& node) { walked.push_back(node.getName()); });
    // The empty string is the scene itself, which was given no name. Nodes of equal global z keep
    // their order in the tree, so the popup comes before "raisedButHidden".
    EXPECT_EQ(walked, (std::vector<std::string>{"", "page", "hidden", "badge", "popup", "popupText", "raisedButHidden",
                                                "hint"}))
        << "the walk passes hidden nodes too, for the dispatcher to judge";
}

TEST_F(NodeTest, CreateHandsTheObjectToTheAutoreleasePool) {
    Node* node = Node::create();
    EXPECT_TRUE(AutoreleasePool::instance().contains(node));
    scene->addChild(node);
    // The pool gives up its reference in the course of the frame. The node survives because the
    // scene took one of its own first.
    app.frames(1);
    EXPECT_EQ(node->referenceCount(), 1u) << "only the parent holds it now";
}

}  // namespace
