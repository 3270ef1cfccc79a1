/*
 * Routes each ad request to one network's module. A public method names a Placement, a short table
 * of network numbers with their actions, and a default action; route asks Lumbra for the number
 * and runs the match. Banners, rectangles and interstitials default to Adfurikun, videos to
 * UnityAds. The native ad calls skip the routing and go straight to MyAdfurikun.
 */
#include "bridges/AdManager.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <type_traits>

#include "bridges/ADFMovieReward.h"
#include "bridges/Lumbra.h"
#include "bridges/MyAdfurikun.h"
#include "bridges/MyUnityAds.h"
#include "bridges/NendInterstitialModule.h"
#include "bridges/NendModule.h"
#include "bridges/ServiceSettings.h"
#include "engine/base/Log.h"

namespace Ads {
namespace {

constexpr const char* kTag = "AdManager";
constexpr bool kAdjustSize = true;

// Where an ad's network is named in the cross-promotion setting.
struct Placement {
    const char* adType;
    int index;
};

// Banner and rectangle share ad type "1" and differ only in the entry: 0 for the banner, 1 for the
// rectangle.
constexpr Placement kBanner{"1", 0};
constexpr Placement kRectangle{"1", 1};
constexpr const char* kInterstitialType = "3";
// A real answer names an interstitial entry or two, one per network at most; more than this is a
// broken answer, and only the first entries load.
constexpr int kMaxInterstitials = 8;
constexpr Placement kVideo{"5", 0};

// std::function lets one table mix plain functions and lambdas. The type_identity_t in route's
// parameters keeps them out of template deduction, which a braced list would fail; Result is
// therefore void unless the caller names it, as canShowVideo does with route<bool>.
template <typename Result>
struct NetworkRoute {
    int network;
    std::function<Result()> action;
};

// Network 0 gives no ad (and Result's empty value); a listed network its action; any other the default.
template <typename Result = void>
Result route(const Placement& placement, std::type_identity_t<std::initializer_list<NetworkRoute<Result>>> routes,
             const std::type_identity_t<std::function<Result()>>& other) {
    const int network = Lumbra::getAdNetwork(placement.adType, placement.index);
    // Result() is valid for void too; for bool it is false, so canShowVideo answers false when the
    // setting gives no ad.
    if (network == AdManager::kNetworkNone) return Result();
    for (const NetworkRoute<Result>& entry : routes) {
        if (entry.network == network) return entry.action();
    }
    // Reached when the number is not in the caller's table. A banner set to 8 ends here, since its
    // table lists only 1 and 5, and so loads from Adfurikun.
    return other();
}

const std::string& setting(ServiceSetting which) { return ServiceSettings::get(which); }

// Binds the nend arguments, so that the banner tables can hold this as an action without
// parameters.
void nendBannerBottom() {
    NendModule::createNADViewBottom(setting(ServiceSetting::NendBannerApiKey),
                                    setting(ServiceSetting::NendBannerSpotId), kAdjustSize);
}

}  // namespace

void AdManager::loadBanner() {
    // This default action also logs; otherwise both overloads route alike.
    route(kBanner, {{kNetworkAdfurikun, MyAdfurikun::loadBannerAd}, {kNetworkNend, nendBannerBottom}}, [] {
        engine::Log::info(kTag, "loadBanner");
        MyAdfurikun::loadBannerAd();
    });
}

void AdManager::loadBanner(const engine::Vec2& /*position*/) {
    route(kBanner, {{kNetworkAdfurikun, MyAdfurikun::loadBannerAd}, {kNetworkNend, nendBannerBottom}},
          MyAdfurikun::loadBannerAd);
}

void AdManager::showBanner() {
    engine::Log::info(kTag, "showBanner");
    route(kBanner,
          {{kNetworkAdfurikun, MyAdfurikun::showBannerAd},
           {kNetworkNend, [] { NendModule::showNADView(setting(ServiceSetting::NendBannerSpotId)); }}},
          MyAdfurikun::showBannerAd);
}

void AdManager::hideBanner() {
    engine::Log::info(kTag, "hideBanner");
    route(kBanner,
          {{kNetworkAdfurikun, MyAdfurikun::hideBannerAd},
           {kNetworkNend, [] { NendModule::hideNADView(setting(ServiceSetting::NendBannerSpotId)); }}},
          MyAdfurikun::hideBannerAd);
}

void AdManager::loadRectangle() {}

// Only the nend action uses the position; the Adfurikun action takes no argument.
void AdManager::loadRectangle(const engine::Vec2& position) {
    route(kRectangle,
          {{kNetworkAdfurikun, MyAdfurikun::loadRectangle},
           {kNetworkNend,
            [position] {
                NendModule::createNADView(setting(ServiceSetting::NendRectangleApiKey),
                                          setting(ServiceSetting::NendRectangleSpotId), position, kAdjustSize);
            }}},
          MyAdfurikun::loadRectangle);
}

void AdManager::showRectangle() {
    engine::Log::info(kTag, "レクタングル広告表示:Android");
    route(kRectangle,
          {{kNetworkAdfurikun, MyAdfurikun::showRectangle},
           {kNetworkNend, [] { NendModule::showNADView(setting(ServiceSetting::NendRectangleSpotId)); }}},
          MyAdfurikun::showRectangle);
}

void AdManager::hideRectangle() {
    route(kRectangle,
          {{kNetworkAdfurikun, MyAdfurikun::hideRectangle},
           {kNetworkNend, [] { NendModule::hideNADView(setting(ServiceSetting::NendRectangleSpotId)); }}},
          MyAdfurikun::hideRectangle);
}

void AdManager::loadInterstitialAd() {
    const int entries = Lumbra::getAdTypeCount(kInterstitialType);
    if (entries > kMaxInterstitials) {
        engine::Log::warning(kTag, "the ad setting holds %d interstitial entries; only the first %d load", entries,
                             kMaxInterstitials);
    }
    // With 12 entries this gives 8, so indexes 0 to 7 load; a count of 0 or less runs no pass.
    const int count = std::min(entries, kMaxInterstitials);
    for (int index = 0; index < count; ++index) {
        // The index only selects the network. The load actions take no index, so an entry does not
        // reach the module as a number.
        route({kInterstitialType, index},
              {{kNetworkAdfurikun, MyAdfurikun::loadInterstitial},
               {kNetworkNend,
                [] {
                    NendInterstitialModule::createNADInterstitial(setting(ServiceSetting::NendInterstitialApiKey),
                                                                  setting(ServiceSetting::NendInterstitialSpotId));
                }}},
              MyAdfurikun::loadInterstitial);
    }
}

// The index is the entry's place within ad type "3", the same numbering the load loop uses.
void AdManager::showInterstitialAd(int index) {
    route({kInterstitialType, index},
          {{kNetworkAdfurikun, MyAdfurikun::showInterstitial},
           {kNetworkNend, NendInterstitialModule::showNADInterstitialView}},
          MyAdfurikun::showInterstitial);
}

void AdManager::loadNativeAd() {}

void AdManager::getNativeAd() { MyAdfurikun::getNativeAd(); }

void AdManager::clickNativeAd() { MyAdfurikun::clickNativeAd(); }

// Keep this table and its default in step with showVideo: otherwise one network would be asked for
// readiness and another told to play. A setting of 5 or -99 takes MyUnityAds in both.
bool AdManager::canShowVideo() {
    return route<bool>(
        kVideo,
        {{kNetworkAdfurikun, [] { return Adfurikun::ADFMovieReward::isPrepared(getVideoAppId().c_str()); }},
         {kNetworkUnityAds, MyUnityAds::canShowVideo}},
        MyUnityAds::canShowVideo);
}

void AdManager::showVideo() {
    route(kVideo,
          {{kNetworkAdfurikun, [] { Adfurikun::ADFMovieReward::play(getVideoAppId().c_str()); }},
           {kNetworkUnityAds, MyUnityAds::showVideo}},
          MyUnityAds::showVideo);
}

std::string AdManager::getVideoAppId() { return setting(ServiceSetting::VideoAppId); }

}  // namespace Ads
