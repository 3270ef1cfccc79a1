// Common's ad hooks: the interstitial roll of the home tabs, the rectangle ad after 90 idle seconds,
// and the rewarded-video callbacks every scene answers (freeze while a video plays, music back after).

#include "bridges/AdManager.h"
#include "bridges/Lumbra.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ExitHook.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Panel.h"

namespace {

constexpr const char* kLogTag = "Common";
constexpr const char* kMovieShowNotification = "movie_show";
constexpr const char* kSnsShareCountKey = "questSnsShareNum";
constexpr const char* kIdleCountKey = "timeRectangleAd";
constexpr const char* kWakeUpKey = "tutorialWakeUp";

// The ad kit's texts come from outside; a null one must not reach a "%s".
const char* orEmpty(const char* text) { return text ? text : ""; }
constexpr const char* kBeforeBgmKey = "before_bgm_id";

// The interstitial entry of the cross-promotion settings, and the chance when it says 0.
constexpr const char* kInterstitialAdType = "3";
constexpr int kInterstitialEntry = 0;
constexpr int kDefaultInterstitialChance = 5;
constexpr int kPercent = 100;
// The interstitial waits (r AND 3) + 2 tenths of a second: 0.2 to 0.5 s.
constexpr long kInterstitialDelayMask = 3;
constexpr long kInterstitialDelayBase = 2;
constexpr double kTenth = 0.1;

constexpr auto kIdleClockInterval = engine::seconds(1.0);
constexpr const char* kRectangleLayout = "res/rectangleAd.csb";
constexpr const char* kRectangleLogo = "banner_logo_1";
constexpr const char* kRectangleClose = "Button_2";
constexpr int kRectangleInnerDepth = 999;
constexpr int kRectangleInnerTag = 9999;
constexpr int kRectangleDepth = 10000;
constexpr float kRectangleWidth = 600.0f;
constexpr float kRectangleTopGap = 283.0f;
constexpr int kCloseSound = 21;

constexpr const char* kBannerStandInPicture = "res/banner_standin.png";

// The video ended: the music comes back after this much running time.
constexpr auto kMovieCallbackDelay = engine::seconds(0.3);

void freezeGame() {
    auto& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();
}

void unfreezeGame() {
    auto& director = engine::Director::instance();
    director.resume();
    director.startAnimation();
}

}  // namespace

void Common::rollInterstitial() {
    const auto roll = static_cast<int>(engine::Rand48::current().nextInt() % kPercent) + 1;
    const int frequency = Lumbra::getFrequency(kInterstitialAdType, kInterstitialEntry);
    // A missing entry reads -99 and so never shows one.
    const int chance = frequency != 0 ? frequency : kDefaultInterstitialChance;
    if (roll <= chance) showInterstitial(kInterstitialEntry);
}

void Common::showInterstitial(int index) {
    const long step = (engine::Rand48::current().nextInt() & kInterstitialDelayMask) + kInterstitialDelayBase;
    const auto delay = engine::seconds(static_cast<double>(step) * kTenth);
    // An action on the scene: leaving the scene first drops the interstitial with it.
    runAction(engine::Sequence::create(
        {engine::Wait::create(delay), engine::Call::create([index] { Ads::AdManager::showInterstitialAd(index); })}));
}

void Common::addBannerStandIn(int depth) {
    engine::Sprite* strip = engine::Sprite::create(kBannerStandInPicture);
    if (!strip) return;
    strip->setName(kBannerStandInName);
    strip->setAnchorPoint({0.5f, 0.0f});
    strip->setPosition(engine::Director::instance().getVisibleSize().width / 2.0f, 0.0f);
    addChild(strip, depth);
}

void Common::scheduleRectangleAdTime() {
    schedule(
        kRectangleAdTimer, [this](float dt) { updateRectangleAdTime(dt); }, kIdleClockInterval, kRepeatForever,
        kIdleClockInterval);
}

void Common::updateRectangleAdTime(float) {
    // Read as "not yet" while the key does not exist: a first launch's prologue runs before the
    // loader writes it, and no ad may open over it.
    if (!settingsStore->getBool(kWakeUpKey, false)) return;
    // Not flushed: the next touch or the frame's sync writes it.
    const int idle = settingsStore->getInt(kIdleCountKey) + 1;
    settingsStore->setInt(kIdleCountKey, idle);
    if (idle < kRectangleAdIdleSeconds) return;
    createRectangleAd();
    unschedule(kRectangleAdTimer);
}

void Common::createRectangleAd() {
    engine::Node* layout = engine::LayoutLoader::load(kRectangleLayout);
    if (!layout) return;
    engine::Panel* popup = engine::Panel::create(layout->getContentSize());
    popup->addChild(layout, kRectangleInnerDepth, kRectangleInnerTag);
    if (engine::Node* logo = findByName(layout, kRectangleLogo)) {
        logo->setAnchorPoint({0.0f, 0.0f});
        logo->setPosition(0.0f, 0.0f);
    }
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    popup->setAnchorPoint({0.0f, 1.0f});
    popup->setPosition(0.0f, visible.height);
    // The ad itself is no node: it goes when its popup goes, by the close button or with the scene.
    popup->addChild(engine::ExitHook::create([] { Ads::AdManager::hideRectangle(); }));
    addChild(popup, kRectangleDepth);
    if (auto* close = dynamic_cast<engine::Widget*>(findByName(layout, kRectangleClose))) {
        addScaleTouch(close, [this, popup] {
            Sounds::playSE(kCloseSound);
            popup->removeFromParent();
            scheduleRectangleAdTime();
        });
    }
    auto* manager = GameManager::getInstance();
    if (manager->rectangleAdLoaded) {
        Ads::AdManager::showRectangle();
        return;
    }
    Ads::AdManager::loadRectangle({(visible.width - kRectangleWidth) / 2.0f, visible.height - kRectangleTopGap});
    manager->rectangleAdLoaded = true;
}

void Common::prepareSuccess(const char* appId) {
    engine::Log::debug(kLogTag, "AdfurikunMovie prepareSuccess %s", orEmpty(appId));
}

void Common::startPlaying(const char* appId, const char* adnetworkKey) {
    engine::Log::debug(kLogTag, "AdfurikunMovie startPlaying %s %s", orEmpty(appId), orEmpty(adnetworkKey));
    freezeGame();
}

void Common::finishedPlaying(const char* appId) {
    engine::Log::debug(kLogTag, "AdfurikunMovie finishedPlaying %s", orEmpty(appId));
}

void Common::failedPlaying(const char* appId) {
    engine::Log::debug(kLogTag, "AdfurikunMovie failedPlaying %s", orEmpty(appId));
    unfreezeGame();
    // The caller stopped the music for the video; nothing was watched, so nothing is posted.
    restoreMusicAfterVideo();
}

void Common::adClose(const char* appId) {
    engine::Log::debug(kLogTag, "AdfurikunMovie adClose %s", orEmpty(appId));
    // Leaving the scene before the delay drops the ended-video call with the scene's actions; the
    // music comes back all the same.
    engine::ExitHook* leftEarly = engine::ExitHook::create([] { restoreMusicAfterVideo(); });
    addChild(leftEarly);
    runAction(engine::Sequence::create({engine::Wait::create(kMovieCallbackDelay), engine::Call::create([leftEarly] {
                                            leftEarly->disarm();
                                            leftEarly->removeFromParent();
                                            movieAdsCallBack();
                                        })}));
    unfreezeGame();
}

void Common::movieAdsCallBack() {
    engine::Log::info(kLogTag, "android movie callback");
    engine::NotificationCenter::instance().post(kMovieShowNotification);
}

void Common::callbackMovieFinished(engine::Ref*) { restoreMusicAfterVideo(); }

void Common::restoreMusicAfterVideo() {
    Sounds::playBgm(engine::SettingsStore::instance().getInt(kBeforeBgmKey), true);
    setBgmVolume();
}

void Common::postShareCallBack() {
    engine::Log::info(kLogTag, "share callback");
    auto& store = engine::SettingsStore::instance();
    store.setInt(kSnsShareCountKey, store.getInt(kSnsShareCountKey) + 1);
    store.flush();
}
