// Hearts and intimacy gauge: the heart recovery clock of every scene, the intimacy of the heroine in
// view with its recorded maximum, the gauge bar's animation and the pick slider with its flying hearts.

#include <algorithm>

#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kHeartNumKey = "heartGaugeNum";
constexpr const char* kHeartLimitKey = "nowHeartLimit";
constexpr const char* kRecoveryTimeKey = "heartGaugeRecoveryTime";
constexpr const char* kIntimacyKeyPrefix = "characterIntimacyGauge";
constexpr const char* kMaxIntimacyKeyPrefix = "characterMaxIntimacy_";

constexpr int kFullGaugeCountdown = 0;
// currentScene of the friends tab.
constexpr int kFriendsTabScene = 3;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

bool Common::recoverHeartOneSecond() {
    const int limit = store().getInt(kHeartLimitKey);
    const int countdown = store().getInt(kRecoveryTimeKey) - 1;
    if (countdown > 0) {
        store().setInt(kRecoveryTimeKey, countdown);
    } else {
        store().setInt(kHeartNumKey, std::min(store().getInt(kHeartNumKey) + 1, limit));
        store().setInt(kRecoveryTimeKey, kHeartRecoverySeconds);
    }
    const bool full = store().getInt(kHeartNumKey) >= limit;
    if (full) {
        store().setInt(kHeartNumKey, limit);
        store().setInt(kRecoveryTimeKey, kFullGaugeCountdown);
    }
    store().flush();
    return !full;
}

void Common::changeIntimacy(const std::string& intimacyName, const std::string& recordName, int delta) {
    const std::string key = kIntimacyKeyPrefix + intimacyName;
    const double value = store().getFloat(key) + delta;
    store().setFloat(key, std::clamp(value, double{kIntimacyMin}, double{kIntimacyMax}));
    const int reached = static_cast<int>(store().getFloat(key));
    const std::string recordKey = kMaxIntimacyKeyPrefix + recordName;
    if (store().getInt(recordKey) < reached) store().setInt(recordKey, reached);
    store().flush();
}

float Common::getIntimacy(const std::string& name) {
    return static_cast<float>(store().getFloat(kIntimacyKeyPrefix + name));
}

void Common::updateHeartTime(float) {
    // The friends tab runs the same recovery with its own clock and icons.
    if (GameManager::getInstance()->currentScene == kFriendsTabScene) return;
    if (!recoverHeartOneSecond()) unschedule(kHeartTimeTimer);
}
