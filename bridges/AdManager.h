#pragma once
// The one place the game asks for an ad. Every operation looks up the network of its ad type and entry
// in the cross-promotion setting (Lumbra::getAdNetwork) and routes to it: 0 no ad, 1 Adfurikun (the
// activity's MyAdfurikun, or the video kit ADFMovieReward), 5 nend (NendModule,
// NendInterstitialModule), 8 UnityAds (video only, MyUnityAds); any other value, -99 included, takes the
// default route. Stateless: a later answer takes effect at the next call. Main thread only.
//
// The nend keys and spot ids and the video application id are settings (ServiceSettings), not source.

#include <string>

#include "engine/base/Geometry.h"

namespace Ads {

class AdManager {
public:
    static constexpr int kNetworkNone = 0;
    static constexpr int kNetworkAdfurikun = 1;
    static constexpr int kNetworkNend = 5;
    static constexpr int kNetworkUnityAds = 8;

    static void loadBanner();
    // The position is not used: every network places its banner itself.
    static void loadBanner(const engine::Vec2& position);
    static void showBanner();
    static void hideBanner();

    // Without a position there is nothing to place: does nothing.
    static void loadRectangle();
    static void loadRectangle(const engine::Vec2& position);
    static void showRectangle();
    static void hideRectangle();

    // Preloads one interstitial per entry of ad type "3", each on its own network, the first eight at most.
    static void loadInterstitialAd();
    static void showInterstitialAd(int index);

    static void loadNativeAd();
    static void getNativeAd();
    static void clickNativeAd();

    // Whether a rewarded video is ready; no side effect.
    [[nodiscard]] static bool canShowVideo();
    // Starts the video and returns at once; its end comes back as the "movie_show" notification.
    static void showVideo();

    // The rewarded-video application id the kit and every scene's delegate registration use.
    [[nodiscard]] static std::string getVideoAppId();
};

}  // namespace Ads
