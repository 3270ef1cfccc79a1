#include "core/AndroidSplashScene.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/Opening.h"
#include "core/WakeApp.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kTag = "AndroidSplashScene";

}  // namespace

engine::Scene* AndroidSplashScene::createScene() { return sceneWith(create()); }

AndroidSplashScene* AndroidSplashScene::create() { return adopt(new AndroidSplashScene()); }

bool AndroidSplashScene::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // A window a fraction of a point short of the tall height (1135.8 on a common screen) is a tall
    // screen: the short picture would leave a band below it.
    const bool tall = std::round(visible.height) >= kTallWindowHeight;
    engine::Sprite* picture = engine::Sprite::create(tall ? kTallPicture : kShortPicture);
    picture->setName("splashPicture");
    picture->setAnchorPoint(kAnchorTopLeft);
    picture->setPosition(0.0f, visible.height);
    addChild(picture);
    return true;
}

void AndroidSplashScene::onEntered() {
    engine::Layer::onEntered();
    scheduleOnce(
        kReplaceTimer, [this](float dt) { replaceLoadScene(dt); }, engine::seconds(kSplashSeconds));
}

void AndroidSplashScene::replaceLoadScene(float) {
    const bool returning = LaunchData::firstLaunchComplete();
    // The scene number is recorded before the next scene is built: the base's music rule reads it.
    GameManager::getInstance()->currentScene = returning ? kSceneLoader : kScenePrologue;
    engine::Scene* next = returning ? WakeApp::createScene() : Opening::createScene();
    if (next) engine::Director::instance().replaceScene(next);
    engine::Log::debug(kTag, "splashおわり");
}
