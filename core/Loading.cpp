#include "core/Loading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SceneFactory.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {

constexpr const char* kTag = "Loading";
constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";
constexpr const char* kLoadingSheet = "res/image_plists/loading_%s.plist";
constexpr const char* kTileFrame = "bg_loading.png";
constexpr const char* kLogoFrame = "logo_loading.png";
constexpr const char* kIconFrame = "icon_loading.png";
constexpr const char* kGaugeFrame = "gauge_loading.png";
// The tiles start a little left of and above the window's corner.
constexpr float kTileOffsetX = -45.0f;
constexpr float kTileOffsetY = 10.0f;
// A scaled tile's outermost pixels blend with the sheet's transparent gap around the frame, a dark seam
// between tiles: the tiles show the picture without that ring.
constexpr float kTileEdge = 1.0f;
constexpr float kLogoX = 30.0f;
constexpr float kLogoBelowTop = 80.0f;
constexpr float kIconRightMargin = 5.0f;
constexpr float kIconY = 120.0f;
// The gauge sits in the icon's lower left.
constexpr float kGaugeInsetX = 6.0f;
constexpr float kGaugeRaise = 18.2f;
constexpr float kGaugeStartPercent = 50.0f;

// The sheets a story event loads, released on the way back to the talk room.
constexpr std::array<const char*, 8> kEventCharacters = {"Duzave", "Misaki", "Itsuki",       "Mayu",
                                                         "Lilian", "Boss",   "Duzavefather", "DuzaveMad"};
constexpr const char* kCharacterSheet = "res/image_plists/chara%s.plist";
constexpr const char* kBackgroundSheetPrefix = "res/image_plists/bg-";
constexpr const char* kSheetSuffix = ".plist";
constexpr int kBackgroundSheetCount = 10;

// The scene built ahead and the Loading that built it; one at a time in the process.
struct NextSceneSlot {
    const Loading* owner = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

NextSceneSlot& slot() {
    static NextSceneSlot nextScene;
    return nextScene;
}

void unloadEventSheets() {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* name : kEventCharacters) frames.removeSheet(engine::formatText(kCharacterSheet, name, 1));
    for (int background = 0; background < kBackgroundSheetCount; ++background) {
        frames.removeSheet(kBackgroundSheetPrefix + std::to_string(background) + kSheetSuffix);
    }
}

// Where the tiles of one axis start: the offset's pattern moved back to cover 0, on to the window's edge.
std::vector<float> tileStarts(float offset, float step, float windowLength) {
    std::vector<float> starts;
    for (float at = offset - std::ceil(offset / step) * step; at < windowLength; at += step) starts.push_back(at);
    return starts;
}

}  // namespace

engine::Scene* Loading::createScene() { return sceneWith(create()); }

Loading* Loading::create() { return adopt(new Loading()); }

Loading::~Loading() { releaseNextScene(); }

bool Loading::init() {
    if (!engine::Layer::init()) return false;
    currentCharaId = engine::SettingsStore::instance().getInt(kNowTalkCharaKey, 0);
    currentCharaName = getCharacterName(currentCharaId);
    createLoadingScene();
    Sounds::stopBgm();
    schedule(
        kTickTimer, [this](float dt) { animationLoading(dt); }, engine::seconds(kTickSeconds), kRepeatForever,
        engine::seconds(kTickSeconds));
    return true;
}

void Loading::onExitStart() {
    Common::onExitStart();
    // Leaving by any road (a banner tap, for one) lets go of a scene built for the fade.
    releaseNextScene();
}

void Loading::createLoadingScene() {
    const std::string sheet = engine::formatText(kLoadingSheet, currentCharaName, 1);
    loadSheetOnce(sheet);
    auto& frames = engine::SpriteFrameCache::instance();
    const engine::Size visible = engine::Director::instance().getVisibleSize();

    const engine::SpriteFrame* tileFrame = frames.frame(kTileFrame);
    const engine::Rect whole = tileFrame ? tileFrame->getRect() : engine::Rect{};
    if (whole.size.width > 2 * kTileEdge && whole.size.height > 2 * kTileEdge) {
        const engine::Rect inner{whole.origin.x + kTileEdge, whole.origin.y + kTileEdge,
                                 whole.size.width - 2 * kTileEdge, whole.size.height - 2 * kTileEdge};
        engine::RefPtr<engine::SpriteFrame> tile(
            engine::SpriteFrame::create(kTileFrame, tileFrame->getTexture(), inner));
        for (const float x : tileStarts(kTileOffsetX, inner.size.width, visible.width)) {
            for (const float y : tileStarts(kTileOffsetY, inner.size.height, visible.height)) {
                engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(tile.get());
                sprite->setAnchorPoint(kAnchorBottomLeft);
                sprite->setPosition(x, y);
                addChild(sprite);
            }
        }
    }
    placeSprite(this, kLogoFrame, kAnchorTopLeft, {kLogoX, visible.height - kLogoBelowTop});
    engine::Sprite* icon =
        placeSprite(this, kIconFrame, kAnchorBottomRight, {visible.width - kIconRightMargin, kIconY});

    const engine::Vec2 iconAt = icon->getPosition();
    loadingGauge = placeBarGauge(this, kGaugeFrame, "loadingGauge", kAnchorLeftMiddle,
                                 {iconAt.x - icon->getContentSize().width + kGaugeInsetX, iconAt.y + kGaugeRaise},
                                 kGaugeStartPercent);

    // The sprites keep their pictures; the frames are not needed again.
    frames.removeSheet(sheet);
}

void Loading::animationLoading(float) {
    loadingCount = std::min(loadingCount + 1, kFullCount);
    loadingGauge->setPercentage(static_cast<float>(loadingCount));

    NextSceneSlot& next = slot();
    if (!next.scene && loadingCount >= kBuildAheadCount) {
        engine::Scene* built = sceneMoving();
        if (!built) {
            // Nothing to go to: the screen stays rather than building and purging on every tick.
            engine::Log::error(kTag, "no scene follows the loading screen for currentScene %d",
                               GameManager::getInstance()->currentScene);
            unschedule(kTickTimer);
            return;
        }
        next.scene = built;
        next.owner = this;
    }
    if (loadingCount >= kFullCount && next.owner == this && next.scene) {
        engine::Director::instance().replaceScene(
            engine::Transition::fade(engine::seconds(kFadeSeconds), next.scene.get()));
        unschedule(kTickTimer);
        // The transition holds the scene from here on.
        releaseNextScene();
        return;
    }
    navigationLocked = true;
}

engine::Scene* Loading::sceneMoving() {
    engine::Director::instance().purgeCachedData();
    switch (GameManager::getInstance()->currentScene) {
        case kSceneEvent:
            return SceneFactory::create(SceneId::Event);
        case kSceneLimeTalk:
            unloadEventSheets();
            return SceneFactory::create(SceneId::LimeTalk);
        default:
            return nullptr;
    }
}

engine::Scene* Loading::getLoadingNextScene() { return slot().scene.get(); }

void Loading::releaseNextScene() {
    NextSceneSlot& next = slot();
    if (next.owner != this) return;
    next.scene = nullptr;
    next.owner = nullptr;
}
