/*
 * Shows one full picture and starts a single timer when the scene is entered. The picture is
 * placed in init, before the timer can exist, because onEntered runs the base step first and
 * schedules afterwards.
 */
#include "core/SplashScene.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kPicture = "splash_h1136.png";

}  // namespace

engine::Scene* SplashScene::createScene() { return sceneWith(create()); }

SplashScene* SplashScene::create() { return adopt(new SplashScene()); }

bool SplashScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    picture->setAnchorPoint(kAnchorTopLeft);
    // The anchor is the picture's top-left corner, so a y equal to the visible height puts its
    // upper edge at the top of the screen.
    picture->setPosition(0.0f, engine::Director::instance().getVisibleSize().height);
    addChild(picture);
    return true;
}

void SplashScene::onEntered() {
    Common::onEntered();
    // The step leads nowhere: nothing opens this splash, and it goes nowhere after it.
    scheduleOnce(
        kStepTimer, [](float) {}, engine::seconds(kStepSeconds));
}
