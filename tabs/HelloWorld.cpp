/*
 * Wraps a newly created layer in a scene; a layer whose init fails is released and yields null,
 * while a layout that cannot be loaded only leaves the layer empty.
 */
#include "tabs/HelloWorld.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"

namespace {
constexpr const char* kLayout = "MainScene.csb";
}

engine::Scene* HelloWorld::createScene() {
    HelloWorld* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() {
    auto* layer = new HelloWorld();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    // Hands over the creating reference; the scene's addChild then keeps the layer alive.
    layer->autorelease();
    return layer;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    if (engine::Node* layout = engine::LayoutLoader::load(kLayout)) addChild(layout);
    return true;
}
