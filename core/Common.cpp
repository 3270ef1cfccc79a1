// The scene base: construction and base set-up, the scene-entry hook, touch particles, the swipe
// back and the back key, the label factory, the sprite and gauge placement the scenes share and the
// factories of a plain base scene.

#include "core/Common.h"

#include <cmath>
#include <mutex>
#include <new>

#include "bridges/ADFMovieReward.h"
#include "bridges/AdManager.h"
#include "core/GameManager.h"
#include "core/SceneNavigation.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeyListener.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kTag = "Common";
constexpr const char* kPublicSheet = "res/image_plists/public.plist";
constexpr const char* kFooterIdLayout = "res/FooterId.csb";
constexpr int kFooterIdDepth = 1000;
constexpr int kFooterIdTag = 10000;
constexpr const char* kMovieShowNotification = "movie_show";
constexpr const char* kPlayerNameKey = "user_name";
constexpr const char* kBgmOnKey = "bgm_on";
constexpr const char* kIdleCountKey = "timeRectangleAd";
constexpr const char* kQuestFirstTimeKey = "questFirstTime";
constexpr const char* kPlayerSendNumKey = "limePlayerSendNum_";
constexpr int kHomeMusic = 1;
// Sees every touch before the widgets and leaves it to them.
constexpr int kTouchPriority = -195;
constexpr auto kClockInterval = engine::seconds(1.0);
// Shorter than the interval, so the first tick of the clocks in onEntered() comes 0.8 seconds
// after scheduling and the following ones a second apart.
constexpr auto kClockDelay = engine::seconds(0.8);
// Misaki comes to LIME once the player has answered Duzave this many times and once more.
constexpr int kMisakiUnlockAnswers = 4;
constexpr int kDuzave = 0;
constexpr int kMisaki = 1;

constexpr const char* kTouchParticle = "res/particle/touchParticle.plist";
constexpr int kTouchParticleCount = 4;
constexpr int kTouchParticleDepth = 99999;
// The popups' layouts raise their roots to global z 1; the sparkle of a tap shows over them.
constexpr int kTouchParticleGlobalZ = 3;
constexpr float kParticleDuration = 0.05f;
constexpr float kParticleColourBase = 0.6f;
constexpr int kParticleColourSteps = 10;
constexpr float kParticleColourStep = 0.1f;
constexpr float kParticleEmissionRate = 50.0f;
constexpr float kParticleStartSize = 10.0f;
constexpr float kParticleStartSizeVar = 30.0f;
constexpr float kParticleEndSize = 20.0f;
constexpr float kParticleEndSizeVar = 20.0f;
constexpr float kParticleLife = 0.5f;
constexpr float kParticleSpinVar = 6.0f;
constexpr float kParticleAngleVar = 360.0f;
constexpr float kParticleSpeed = 90.0f;
constexpr engine::Color4F kNoColourVariance{0.0f, 0.0f, 0.0f, 0.0f};

// Bitmap-font labels are drawn at this size and scaled to the one asked for.
constexpr float kBitmapFontBaseSize = 30.0f;
constexpr float kLineHeightFactor = 1.2f;
constexpr float kLabelHeightBase = 30.0f;
constexpr int kBitmapFontMode = 1;

// A bar gauge grows from its left edge, along x only.
constexpr engine::Vec2 kBarFromLeftMidpoint{0.0f, 0.5f};
constexpr engine::Vec2 kBarHorizontalRate{1.0f, 0.0f};

std::mutex mtx;

// The number has to be set before a scene is constructed, because the constructor already chooses
// the music by it.
int currentScene() { return GameManager::getInstance()->currentScene; }

// Every touch restarts the idle count of the rectangle ad.
void resetIdleCount() {
    auto& store = engine::SettingsStore::instance();
    store.setInt(kIdleCountKey, 0);
    store.flush();
}

// Picks one of ten brightness steps starting at 0.6: a random number ending in 3 gives 0.6 + 3 *
// 0.1 = 0.9.
float randomColourPart() {
    const auto step = static_cast<int>(engine::Rand48::current().nextInt() % kParticleColourSteps);
    return kParticleColourBase + static_cast<float>(step) * kParticleColourStep;
}

// Takes three random numbers, in the order red, green, blue. A touch with all its sparkles uses 24
// of them: four systems, two colours each, three parts per colour.
engine::Color4F randomParticleColour(float alpha) {
    const float r = randomColourPart();
    const float g = randomColourPart();
    const float b = randomColourPart();
    return {r, g, b, alpha};
}

std::string videoAppId() { return Ads::AdManager::getVideoAppId(); }

}  // namespace

// Does the whole base set-up, so a plain base scene needs no separate init() call. The calls are
// qualified with Common because a derived class's overrides are not reachable while its base is
// being constructed.
Common::Common() {
    // Set here although init() sets it too: the player name is read before init() runs.
    settingsStore = &engine::SettingsStore::instance();
    Common::preloadSpriteCache();
    engine::NotificationCenter::instance().addObserver(this, kMovieShowNotification,
                                                       [this](engine::Ref* sender) { callbackMovieFinished(sender); });
    // The temporary id string lives until the end of this statement, so its pointer is valid for
    // the call only. The newest scene replaces the delegate of the one before it.
    Adfurikun::ADFMovieReward::setDelegate(videoAppId().c_str(), this);
    // A layout that fails to load leaves the scene without this node and construction goes on.
    if (engine::Node* footerId = engine::LayoutLoader::load(kFooterIdLayout)) {
        addChild(footerId, kFooterIdDepth, kFooterIdTag);
    }
    playerName = settingsStore->getString(kPlayerNameKey);
    Common::init();
    // The start-up loader, the prologue and the story event (and the loading scene leading into it)
    // keep the music they have.
    const int scene = currentScene();
    const bool keepsMusic = scene == kSceneLoader || scene == kScenePrologue || scene == kSceneEvent;
    // Music counts as switched on until the player has stored a choice.
    if (settingsStore->getBool(kBgmOnKey, true) && !keepsMusic) {
        Sounds::playBgm(kHomeMusic, true);
        setBgmVolume();
    }
}

// Takes back the registrations that hold a pointer to this scene; a callback arriving after
// destruction would otherwise reach freed memory.
Common::~Common() {
    if (touchListener && touchListener->isRegistered()) {
        engine::Director::instance().getEventDispatcher().removeListener(touchListener.get());
    }
    engine::NotificationCenter::instance().removeObserver(this, kMovieShowNotification);
    const std::string appId = videoAppId();
    // The next scene is usually built before this one is destroyed and has then already made
    // itself the delegate. Detaching without the comparison would cut off that new scene. The cast
    // is there because the delegate is a base class whose address may differ from that of the
    // scene.
    if (Adfurikun::ADFMovieReward::getDelegate(appId.c_str()) ==
        static_cast<Adfurikun::ADFMovieRewardDelegate*>(this)) {
        Adfurikun::ADFMovieReward::detach(appId.c_str());
    }
}

// May run more than once on the same scene: first from the constructor, then from a derived init()
// that calls it. Steps added here must therefore tolerate being repeated.
bool Common::init() {
    if (!engine::Layer::init()) return false;
    settingsStore = &engine::SettingsStore::instance();

    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    // A scene whose own init() runs the base set-up again must not leave the first listeners behind.
    if (touchListener) dispatcher.removeListener(touchListener.get());
    // The touch listener is registered with a fixed priority and not for this node, which is why
    // it is removed separately above; this call covers the listeners tied to the node, such as the
    // key listener.
    dispatcher.removeListenersForTarget(this);
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    touchListener->onTouchCancelled = [this](const engine::Touch& touch) { onTouchCancelled(touch); };
    dispatcher.addListenerWithFixedPriority(touchListener.get(), kTouchPriority);

    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    dispatcher.addListenerWithSceneGraphPriority(keys, this);

    // The count goes back to 0 before the ad timing is scheduled, so idle time stored during the
    // previous scene is not carried over.
    resetIdleCount();
    scheduleRectangleAdTime();

    // Every scene construction repeats the test; unlockCharacter changes nothing the second time.
    const std::string duzaveAnswers = kPlayerSendNumKey + getCharacterName(kDuzave);
    // Strictly greater: with 4 stored answers Misaki stays locked, with 5 she is unlocked. The
    // flush is needed only when something may have changed.
    if (settingsStore->getInt(duzaveAnswers) > kMisakiUnlockAnswers) {
        unlockCharacter(kMisaki);
        settingsStore->flush();
    }
    return true;
}

// Chooses what starts by comparing scene numbers, so the order of the scene constants matters:
// renumbering them changes which scenes roll an interstitial or run the clocks. A derived scene
// that overrides this and calls only the engine's step, as the splash does, gets none of it.
void Common::onEntered() {
    engine::Layer::onEntered();
    const int scene = currentScene();
    if (scene >= kSceneFriends && scene <= kSceneMypage) rollInterstitial();
    if (scene > kSceneNameEntry) {
        schedule(
            kLimeTimer, [this](float dt) { updateLime(dt); }, kClockInterval, kRepeatForever, kClockDelay);
        schedule(
            kHeartTimeTimer, [this](float dt) { updateHeartTime(dt); }, kClockInterval, kRepeatForever, kClockDelay);
    }
    if (scene == kSceneFriends && settingsStore->getBool(kQuestFirstTimeKey, false)) {
        // The check comes first, so a gift that it marks as pending is created on this same entry.
        checkLoginBonus();
        if (GameManager::getInstance()->loginGiftPending) createGift();
    }
}

// Records where the touch began for the swipe test in onTouchEnded() and, outside the prologue,
// scatters a sparkle at that point. Returning true claims the touch, without which the moved and
// ended callbacks would not follow.
bool Common::onTouchBegan(const engine::Touch& touch) {
    resetIdleCount();
    if (currentScene() != kScenePrologue) {
        for (int i = 0; i < kTouchParticleCount; ++i) {
            engine::ParticleSystem* particle = engine::ParticleSystem::create(kTouchParticle);
            // Without the particle file the sparkle is dropped, but the start position below is
            // still recorded.
            if (!particle) break;
            particle->setGlobalZOrder(kTouchParticleGlobalZ);
            addChild(particle, kTouchParticleDepth);
            particle->resetSystem();
            // The values from here on replace those of the particle file. At 50 sparks a second
            // for 0.05 seconds, a system emits about 2.5 sparks, so the four together give roughly
            // ten.
            particle->setDuration(kParticleDuration);
            // Without this, every tap would leave four finished systems behind as children of the
            // scene.
            particle->setAutoRemoveOnFinish(true);
            // The touch location is in world coordinates, while the particle is positioned in this
            // layer's space.
            particle->setPosition(convertToNodeSpace(touch.getLocation()));
            // Start and end colours are drawn separately and the alpha runs from 1 to 0, so the
            // sparks change colour while fading out. Zero variance gives all sparks of one system
            // the same colours; the variety comes from having four systems.
            particle->setStartColor(randomParticleColour(1.0f));
            particle->setStartColorVar(kNoColourVariance);
            particle->setEndColor(randomParticleColour(0.0f));
            particle->setEndColorVar(kNoColourVariance);
            particle->setEmissionRate(kParticleEmissionRate);
            particle->setPosVar({});
            particle->setStartSize(kParticleStartSize);
            particle->setStartSizeVar(kParticleStartSizeVar);
            particle->setEndSize(kParticleEndSize);
            particle->setEndSizeVar(kParticleEndSizeVar);
            particle->setLife(kParticleLife);
            particle->setLifeVar(0.0f);
            particle->setBlendMode(engine::BlendMode::Premultiplied);
            particle->setStartSpin(0.0f);
            particle->setStartSpinVar(kParticleSpinVar);
            particle->setEndSpin(0.0f);
            particle->setEndSpinVar(kParticleSpinVar);
            particle->setAngle(0.0f);
            // The full-circle variance sends the sparks out in all directions.
            particle->setAngleVar(kParticleAngleVar);
            particle->setSpeed(kParticleSpeed);
            particle->setVisible(true);
        }
    }
    touchStartPos = touch.getLocation();
    return true;
}

void Common::onTouchMoved(const engine::Touch&) { resetIdleCount(); }

// Compares the end of the touch with its start only; the path between them does not matter. The
// sign of dx is kept, so a drag to the left gives a negative value, while dy is taken absolute
// because drifting up or down counts the same. Both limits are exclusive: a dx equal to the
// minimum is no swipe.
void Common::onTouchEnded(const engine::Touch& touch) {
    resetIdleCount();
    const engine::Vec2 end = touch.getLocation();
    const float dx = end.x - touchStartPos.x;
    const float dy = end.y - touchStartPos.y;
    if (navigationLocked || dx <= kSwipeBackMinDx || std::fabs(dy) >= kSwipeBackMaxDy) return;
    if (currentScene() == kSceneLimeTalk) SceneNavigation::backToTalks(true);
}

void Common::onTouchCancelled(const engine::Touch&) { resetIdleCount(); }

// Acts on release and only in the two scenes listed; elsewhere the key does nothing.
// navigationLocked blocks it just as it blocks the swipe.
void Common::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || navigationLocked) return;
    switch (currentScene()) {
        case kSceneLimeTalk:
            // Unlike the swipe and the return button, the back key leaves "nowTalkCharaId" alone.
            SceneNavigation::backToTalks(false);
            break;
        case kSceneGallery:
            SceneNavigation::backToMypage();
            break;
        default:
            break;
    }
}

// Runs for every scene constructed, but only the first one pays for loading the sheet.
void Common::preloadSpriteCache() { loadSheetOnce(kPublicSheet); }

void Common::loadSheetOnce(const std::string& sheet) {
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.isSheetLoaded(sheet)) frames.addSheet(sheet);
}

// Goes ahead even if the sheet is loaded, unlike loadSheetOnce(). The old frames are removed first
// so that the sheet is added afresh.
void Common::reloadSheet(const std::string& sheet) {
    auto& frames = engine::SpriteFrameCache::instance();
    frames.removeSheet(sheet);
    frames.addSheet(sheet);
}

// The font mode decides how the size is applied. A bitmap label gets it as node scale, so size 45
// means scale 1.5 and size 15 means 0.5; a caller that sets its own scale afterwards loses the
// size. A vector label is created at the size itself and keeps scale 1, and its colour is left to
// the caller.
engine::Label* Common::createWithFont(const std::string& text, const std::string& fontFile, int size) {
    if (GameManager::getInstance()->fontMode == kBitmapFontMode) {
        engine::Label* label = engine::Label::createWithBMFont(fontFile, text, engine::TextHAlignment::Left);
        label->setScale(static_cast<float>(size) / kBitmapFontBaseSize);
        label->setColor(engine::Color3B::kBlack);
        return label;
    }
    // The scenes name bitmap fonts; the vector label draws with the font and weight the descriptor names.
    return engine::Label::createWithTTF(text, fontFile, static_cast<float>(size), {}, engine::TextHAlignment::Left,
                                        engine::TextVAlignment::Top);
}

// The cast drops the fraction: size 24 gives 28.8 and returns 28.
int Common::getLineHeight(float size) { return static_cast<int>(size * kLineHeightFactor); }

// Scales the present height by size / 30 and leaves the width alone: height 60 at size 20 becomes
// 40. It works from the current height, so a second call shrinks or stretches the label again.
void Common::setLabelHeight(engine::Label* label, float size) {
    if (!label) return;
    const engine::Size current = label->getContentSize();
    label->setContentSize({current.width, current.height * size / kLabelHeightBase});
}

void Common::setSpriteFrame(const std::string& frameName, engine::Sprite* sprite) {
    // An empty name or a null sprite leaves everything as it is, so callers may pass optional
    // frames.
    if (frameName.empty() || !sprite) return;
    sprite->setSpriteFrame(frameName);
}

// The parent must not be null and the sheet holding the frame must be loaded, as neither is
// checked here. The position is in the parent's coordinates, and the parent keeps the sprite; the
// returned pointer is for further set-up.
engine::Sprite* Common::placeSprite(engine::Node* parent, const char* frame, engine::Vec2 anchor,
                                    engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Has the same preconditions as placeSprite(). The name lets a scene find the gauge again among
// the parent's children. With the midpoint at the left edge and growth along x, a percent of 25
// shows the left quarter of the frame.
engine::ProgressTimer* Common::placeBarGauge(engine::Node* parent, const char* frame, const char* name,
                                             engine::Vec2 anchor, engine::Vec2 position, float percent) {
    engine::ProgressTimer* gauge = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(frame));
    gauge->setName(name);
    gauge->setType(engine::ProgressType::Bar);
    gauge->setMidpoint(kBarFromLeftMidpoint);
    gauge->setBarChangeRate(kBarHorizontalRate);
    gauge->setPercentage(percent);
    gauge->setAnchorPoint(anchor);
    gauge->setPosition(position);
    parent->addChild(gauge);
    return gauge;
}

void Common::dispatchThreadCallbacks() { const std::scoped_lock lock(mtx); }

Common* Common::create() {
    // The constructor has run the base set-up already.
    auto* layer = new (std::nothrow) Common();
    if (!layer) {
        engine::Log::error(kTag, "no memory for a scene");
        return nullptr;
    }
    // Hands over the reference from new; the layer survives only if a parent takes it, as
    // sceneWith() does.
    layer->autorelease();
    return layer;
}

engine::Scene* Common::createScene() { return sceneWith(create()); }

// Wraps a layer in a scene of its own, which then keeps it. A null layer gives a null scene, so a
// failed create() passes straight through and callers test only the result before switching
// scenes.
engine::Scene* Common::sceneWith(Common* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
