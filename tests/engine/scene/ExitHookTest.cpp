/*
 * Checks when an ExitHook calls its function: when the node holding it is removed or its scene is
 * replaced, but not twice and not after disarm.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/ExitHook.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

class ExitHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        hook = ExitHook::create([this] { ++runs; });
        holder->addChild(hook);
        app.run(scene);
    }

    HeadlessApp app;
    Scene* scene = nullptr;
    Node* holder = nullptr;
    ExitHook* hook = nullptr;
    int runs = 0;
};

TEST_F(ExitHookTest, RunsWhenWhatHoldsItIsRemoved) {
    holder->removeFromParent();
    EXPECT_EQ(runs, 1);
}

TEST_F(ExitHookTest, RunsWhenItsSceneIsReplaced) {
    app.director().replaceScene(Scene::create());
    app.frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(ExitHookTest, RunsOnceOnly) {
    // Without this reference, removing the holder could free it before it is added again.
    const RefPtr<Node> kept(holder);
    holder->removeFromParent(false);
    scene->addChild(holder);
    // The second exit from the running scene: the hook already ran on the first, so the count
    // stays at one.
    holder->removeFromParent();
    EXPECT_EQ(runs, 1);
}

TEST_F(ExitHookTest, ADisarmedHookStaysQuiet) {
    hook->disarm();
    hook->removeFromParent();
    holder->removeFromParent();
    EXPECT_EQ(runs, 0);
}

}  // namespace
