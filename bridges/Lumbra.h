#pragma once
// Client of the maker's cross-promotion and ad-setting service. loadLumbra sends one GET at launch; the
// answer (statuses 200, 201 and 403) fills the ad setting that AdManager and the interstitial roll read
// for the rest of the run through lookups that give kMissing (-99) when a value is absent. Nothing is
// persisted: every launch asks again. All state is static and read and written on the main thread only.
//
// The service is reached through three settings (ServiceSettings): "lumbraHost" (host[:port]),
// "lumbraScheme" ("https" by default, or "http") and "lumbraAuthorization" (the Base64 Basic credential).
// They come from the writable folder's "services.json" or the environment (MIVANE_LUMBRA_HOST,
// MIVANE_LUMBRA_SCHEME, MIVANE_LUMBRA_AUTHORIZATION), never from the source. With no host set, or an
// unusable one, no request is sent and the callback gets kRequestFailed. The credential is never logged.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/DataValue.h"

class Lumbra {
public:
    using Callback = void (*)(int);

    static constexpr int kMissing = -99;
    static constexpr int kParseFailed = 600;
    static constexpr int kRequestFailed = 601;
    // The platform number the service knows this build by.
    static constexpr int kPlatformId = 2;
    // Longest request URL sent; a longer one (huge id or version) is not sent and counts as failed.
    static constexpr std::size_t kMaxUrlLength = 1023;

    Lumbra() = default;
    static Lumbra* getInstance();

    // Sends the request and returns at once; callback (may be null) gets the result code later, on the
    // main thread: the answer's "status", kParseFailed or kRequestFailed.
    static void loadLumbra(Callback callback);

    // Stores ad types "1".."6", "release_status" and "is_ios_release" of a parsed answer.
    static void setJsonData(const nlohmann::json& answer);
    // Replaces the stored entries of one ad type with the answer's array under that type.
    static void setValue(const std::string& type, const nlohmann::json& answer);

    [[nodiscard]] static int getAdNetwork(const std::string& adType, int index);
    [[nodiscard]] static int getFrequency(const std::string& adType, int index);
    [[nodiscard]] static int getAdTypeCount(const std::string& adType);
    [[nodiscard]] static int getReleaseStatus();
    [[nodiscard]] static bool isIosRelease();
    [[nodiscard]] static const engine::DataMap& getAdSetting();

    // From the activity's cross-promotion class; "" when unavailable.
    [[nodiscard]] static std::string getVersionNo();
    [[nodiscard]] static std::string getUniqueId();

    // Back to the empty setting of a fresh launch (tests).
    static void clear();
};
