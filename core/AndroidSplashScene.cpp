#include "core/AndroidSplashScene.h"

#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kLoaderScene = 0;
constexpr int kPrologueScene = 1;
constexpr const char* kReplaceKey = "replaceLoadScene";

}  // namespace

engine::Scene* AndroidSplashScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    AndroidSplashScene* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

AndroidSplashScene* AndroidSplashScene::create() {
    auto* layer = new AndroidSplashScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AndroidSplashScene::init() { return engine::Layer::init(); }

void AndroidSplashScene::onEntered() {
    engine::Layer::onEntered();
    scheduleOnce(
        kReplaceKey, [this](float dt) { replaceLoadScene(dt); }, engine::seconds(kSplashSeconds));
}

void AndroidSplashScene::replaceLoadScene(float) {
    const bool returning = engine::SettingsStore::instance().getBool("tutorialWakeUp", false);
    GameManager::getInstance()->currentScene = returning ? kLoaderScene : kPrologueScene;
    // The loader's data steps, until the loader scene takes them over.
    LaunchData::loadEveryLaunch();
    if (!returning) {
        LaunchData::initialiseFirstLaunch();
    }
    engine::Log::debug("AndroidSplashScene", "splashおわり");
}
