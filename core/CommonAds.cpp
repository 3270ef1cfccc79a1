// Common's ad hooks: the rewarded-video callbacks every scene answers. They only log for now; the
// pausing around a video and the reward notification come with the scene ad hooks.

#include "core/Common.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/NotificationCenter.h"

namespace {

constexpr const char* kLogTag = "Common";
constexpr const char* kMovieShowNotification = "movie_show";
constexpr const char* kSnsShareCountKey = "questSnsShareNum";

}  // namespace

void Common::prepareSuccess(const char* appId) { engine::Log::debug(kLogTag, "prepareSuccess %s", appId); }

void Common::startPlaying(const char* appId, const char* adnetworkKey) {
    engine::Log::debug(kLogTag, "startPlaying %s %s", appId, adnetworkKey);
}

void Common::finishedPlaying(const char* appId) { engine::Log::debug(kLogTag, "finishedPlaying %s", appId); }

void Common::failedPlaying(const char* appId) { engine::Log::debug(kLogTag, "failedPlaying %s", appId); }

void Common::adClose(const char* appId) { engine::Log::debug(kLogTag, "adClose %s", appId); }

void Common::movieAdsCallBack() {
    engine::Log::info(kLogTag, "android movie callback");
    engine::NotificationCenter::instance().post(kMovieShowNotification);
}

void Common::postShareCallBack() {
    engine::Log::info(kLogTag, "share callback");
    auto& store = engine::SettingsStore::instance();
    store.setInt(kSnsShareCountKey, store.getInt(kSnsShareCountKey) + 1);
    store.flush();
}
