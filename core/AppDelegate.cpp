#include "core/AppDelegate.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "bridges/ADFMovieReward.h"
#include "bridges/AdManager.h"
#include "bridges/LocalNotification.h"
#include "bridges/Lumbra.h"
#include "core/AndroidSplashScene.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "core/SettingData.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace {

constexpr const char* kLogTag = "AppDelegate";
constexpr const char* kWindowTitle = "Mivane";
constexpr float kFrameZoom = 1.0f;
constexpr const char* kResourceFolder = "res";
constexpr int kBitmapFontMode = 1;
constexpr int kLoaderScene = 0;
constexpr const char* kNotificationText = "%sからLIMEが届いています";
constexpr int kMaxNamesInNotification = 1;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

bool firstLaunchComplete() { return LaunchData::firstLaunchComplete(); }

constexpr const char* kBackgroundTimeKey = "backgroundTime";
constexpr const char* kRecoveryTimeKey = "heartGaugeRecoveryTime";
constexpr const char* kHeartsKey = "heartGaugeNum";
constexpr const char* kHeartLimitKey = "nowHeartLimit";

// a - b and a + b on stored values without overflow: a damaged store may hold INT_MIN or INT_MAX.
int clampedToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int minus(int value, std::int64_t amount) { return clampedToInt(static_cast<std::int64_t>(value) - amount); }
int plusOne(int value) { return clampedToInt(static_cast<std::int64_t>(value) + 1); }

// The seconds to replay: the difference taken unsigned, so a clock set back or a missing
// "backgroundTime" counts as the maximum too. The time is kept on 64 bits (it passes 2^31 in 2038).
unsigned secondsAway() {
    if (!store().contains(kBackgroundTimeKey)) {
        engine::Log::debug(kLogTag, "no time in background yet");
        return AppDelegate::kMaxCatchUpSeconds;
    }
    const std::int64_t now = engine::Clock::current().now();
    const std::int64_t then = store().getInt64(kBackgroundTimeKey, 0);
    const auto elapsed = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(then);
    engine::Log::debug(kLogTag, "バックグラウンドにいってた時間:%llu", static_cast<unsigned long long>(elapsed));
    return static_cast<unsigned>(std::min<std::uint64_t>(elapsed, AppDelegate::kMaxCatchUpSeconds));
}

// A positive countdown falls by the seconds away but not below 0; one at 0 or below stays.
void catchUpCountdowns(unsigned seconds) {
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string key = "limeReturnTime" + Common::getCharacterName(id);
        const int wait = store().getInt(key, 0);
        if (wait > 0) {
            store().setInt(key, std::max(0, minus(wait, seconds)));
        }
    }
}

// One heart each time the stored remainder runs out, then one every kHeartRecoverySeconds, stopping
// when the gauge fills; the store is flushed after each second.
void catchUpHearts(unsigned seconds) {
    for (unsigned second = 0; second < seconds; ++second) {
        const int remaining = minus(store().getInt(kRecoveryTimeKey, 0), 1);
        if (remaining > 0) {
            store().setInt(kRecoveryTimeKey, remaining);
        } else {
            const int hearts = plusOne(store().getInt(kHeartsKey, 0));
            const int limit = store().getInt(kHeartLimitKey, 0);
            const bool full = hearts >= limit;
            store().setInt(kHeartsKey, full ? limit : hearts);
            store().setInt(kRecoveryTimeKey, Common::kHeartRecoverySeconds);
            if (full) {
                store().flush();
                return;
            }
        }
        store().flush();
    }
}

}  // namespace

bool AppDelegate::onLaunch() {
    engine::FileSystem& files = engine::FileSystem::instance();
    // A write killed halfway leaves its temporary file; the file itself is whole (old or new).
    files.removeStaleTemporaries(files.writablePath());
    if (!store().isOpen()) {
        store().open(files.writablePath());
    }
    // The session reads its files as they are on disk now, whatever an earlier one kept of them.
    SaveFile::forgetKept();
    timerCalculation();
    checkLoginBonus();

    engine::Director& director = engine::Director::instance();
    if (director.getView() == nullptr) {
        director.setView(std::make_unique<engine::View>(kWindowTitle, kDesignSize, kFrameZoom));
    }
    director.getView()->setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
    director.setDisplayStats(false);
    director.setAnimationInterval(engine::seconds(kFrameInterval));

    engine::FileSystem::instance().addSearchPath(kResourceFolder);
    LaunchData::refreshSettingData();
    Lumbra::loadLumbra(loadLumbraCallBack);
    Sounds::stopBgm();

    GameManager* manager = GameManager::getInstance();
    manager->fontMode = kBitmapFontMode;
    manager->currentScene = kLoaderScene;

    director.runWithScene(AndroidSplashScene::createScene());
    return true;
}

void AppDelegate::onEnterBackground() {
    engine::Director::instance().stopAnimation();
    storeBackgroundTime();
    setLocalNotification();
    store().flush();
    // The frame loop that syncs the files and the store is stopped from here on.
    engine::FileWriteQueue::instance().flush();
    store().sync();
}

void AppDelegate::onEnterForeground() {
    engine::Director::instance().startAnimation();
    Ads::AdManager::loadBanner();
    timerCalculation();
}

void AppDelegate::onTerminate() {
    engine::Director::instance().stopAnimation();
    storeBackgroundTime();
    store().flush();
    engine::FileWriteQueue::instance().flush();
    store().sync();
}

void AppDelegate::timerCalculation() {
    const unsigned seconds = secondsAway();
    if (seconds != 0 && firstLaunchComplete()) {
        catchUpCountdowns(seconds);
        catchUpHearts(seconds);
    }
    localNotificationCancel();
}

void AppDelegate::setLocalNotification() {
    if (!firstLaunchComplete() || !store().getBool("noticeOn", true)) {
        return;
    }
    const SettingData setting = SettingData::fromMap(GameManager::getInstance()->settingMap);
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const std::string name = Common::getCharacterName(id);
        const int wait = store().getInt("limeReturnTime" + name, 0);
        const int phase = Common::getLimePhase(id);
        if (!store().getBool("characterUnlock_" + name, false) || wait <= 0 ||
            (phase != phaseNextLine && phase != phaseReplyDue)) {
            continue;
        }
        // Before the loader has filled the setting data there is no name to show: no notification.
        if (const auto shown = setting.displayName(name)) {
            LocalNotification::show(engine::formatText(kNotificationText, *shown, kMaxNamesInNotification), wait, id);
        }
    }
}

void AppDelegate::localNotificationCancel() {
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        LocalNotification::cancel(id);
    }
}

void AppDelegate::checkLoginBonus() {}

void AppDelegate::loadLumbraCallBack(int code) {
    engine::Log::info(kLogTag, "loadLumbraCallBack %d", code);
    Ads::AdManager::loadBanner();
    Ads::AdManager::loadInterstitialAd();
    Adfurikun::ADFMovieReward::initialize(Ads::AdManager::getVideoAppId().c_str());
}

void AppDelegate::storeBackgroundTime() { store().setInt64(kBackgroundTimeKey, engine::Clock::current().now()); }
