#pragma once
// Per-installation settings of the services the game reaches: the cross-promotion host, scheme and
// credential, the rewarded-video application id and the nend keys and spot ids. They are kept out of the
// source. Each one comes, first match wins, from its environment variable or from the writable folder's
// "services.json" (one JSON object of text members named by the keys below); a missing one is "".
// Loaded on first use; reload() reads them again (tests, or after the file changed). Main thread only.
//
//   key                     environment variable
//   lumbraHost              MIVANE_LUMBRA_HOST            host name or address, optional ":port"
//   lumbraScheme            MIVANE_LUMBRA_SCHEME          "https" (default) or "http"
//   lumbraAuthorization     MIVANE_LUMBRA_AUTHORIZATION   Base64 of "user:password"
//   videoAppId              MIVANE_VIDEO_APP_ID
//   nendBannerApiKey        MIVANE_NEND_BANNER_API_KEY
//   nendBannerSpotId        MIVANE_NEND_BANNER_SPOT_ID
//   nendRectangleApiKey     MIVANE_NEND_RECTANGLE_API_KEY
//   nendRectangleSpotId     MIVANE_NEND_RECTANGLE_SPOT_ID
//   nendInterstitialApiKey  MIVANE_NEND_INTERSTITIAL_API_KEY
//   nendInterstitialSpotId  MIVANE_NEND_INTERSTITIAL_SPOT_ID

#include <string>

enum class ServiceSetting {
    LumbraHost,
    LumbraScheme,
    LumbraAuthorization,
    VideoAppId,
    NendBannerApiKey,
    NendBannerSpotId,
    NendRectangleApiKey,
    NendRectangleSpotId,
    NendInterstitialApiKey,
    NendInterstitialSpotId,
};

class ServiceSettings {
public:
    static constexpr const char* kFileName = "services.json";
    static constexpr const char* kDefaultScheme = "https";

    [[nodiscard]] static const std::string& get(ServiceSetting setting);
    // The setting's key in "services.json" and its environment variable, for log lines.
    [[nodiscard]] static const char* keyOf(ServiceSetting setting);
    [[nodiscard]] static const char* environmentVariableOf(ServiceSetting setting);
    static void reload();
};
