/*
 * Draws the loading picture first and does the loading later, from a timer, so that the picture
 * can appear before the work holds up the main thread. init builds the sprites, records the scene
 * number and schedules loading. That step refreshes the launch data, then picks the next scene by
 * whether the first launch was completed, and replaces this scene with it.
 */
#include "core/WakeApp.h"

#include <array>

#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/SceneFactory.h"
#include "core/WakeupInputName.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr std::array<const char*, 2> kLoaderSheets = {"res/image_plists/loading.plist",
                                                      "res/image_plists/loading_Duzave.plist"};
constexpr const char* kBackgroundFrame = "bg_loading_op.png";
constexpr const char* kBarFrameFrame = "gauge_loading_op1.png";
constexpr const char* kBarFrame = "gauge_loading_op2.png";
constexpr float kBarFrameHeightShare = 1.0f / 3.0f;
constexpr float kBarHeightShare = 1.0f / 4.0f;
constexpr auto kLoadingInterval = engine::seconds(1.0);
// One run after the first; the first replaces the scene, so only it happens.
constexpr unsigned kLoadingRepeat = 1;
constexpr float kEmptyPercent = 0.0f;

void replaceWith(engine::Scene* next) {
    // When the next scene could not be made, the loader stays on screen.
    if (next) engine::Director::instance().replaceScene(next);
}

}  // namespace

engine::Scene* WakeApp::createScene() { return sceneWith(create()); }

WakeApp* WakeApp::create() { return adopt(new WakeApp()); }

bool WakeApp::init() {
    if (!engine::Layer::init()) return false;
    createLoadingScene();
    GameManager::getInstance()->currentScene = kSceneLoader;
    // The first run comes 0.5 seconds after scheduling; a repeat would be due 1 second after that,
    // but the scene has normally been replaced by then.
    schedule(
        kLoadingTimer, [this](float dt) { loading(dt); }, kLoadingInterval, kLoadingRepeat,
        engine::seconds(kLoadingDelaySeconds));
    return true;
}

void WakeApp::createLoadingScene() {
    // The sheets must be loaded before the sprites below, which find their pictures by frame name.
    for (const char* sheet : kLoaderSheets) loadSheetOnce(sheet);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float centreX = visible.width / 2;
    placeSprite(this, kBackgroundFrame, kAnchorTopCentre, {centreX, visible.height});
    placeSprite(this, kBarFrameFrame, kAnchorBottomCentre, {centreX, visible.height * kBarFrameHeightShare});
    // The bar is kept in a member because its percentage can change later; the other two sprites
    // are left to the tree.
    loadingBar = placeBarGauge(this, kBarFrame, "loadingBar", kAnchorCentre,
                               {centreX, visible.height * kBarHeightShare}, kEmptyPercent);

    // The sprites keep their pictures; the frames are not needed again.
    for (const char* sheet : kLoaderSheets) engine::SpriteFrameCache::instance().removeSheet(sheet);
}

void WakeApp::loading(float) {
    // This runs for new and returning players alike, and before the branch, so both next scenes
    // find the launch data loaded.
    LaunchData::loadEveryLaunch();
    if (LaunchData::firstLaunchComplete()) {
        GameManager::getInstance()->currentScene = kSceneFriends;
        replaceWith(SceneFactory::create(SceneId::Friends));
        return;
    }
    // The first-launch values must be written before the name entry is created, because that
    // scene's init stores the preset player name and would otherwise have it written over.
    LaunchData::initialiseFirstLaunch();
    replaceWith(WakeupInputName::createScene());
}

void WakeApp::addLoadingGauge(int amount) {
    gaugeValue += amount;
    if (loadingBar) loadingBar->setPercentage(static_cast<float>(gaugeValue));
}
