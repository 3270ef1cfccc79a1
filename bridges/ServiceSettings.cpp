/*
 * Resolves every setting to a text in one pass and keeps the results in a static table indexed by
 * the enum value. The first get() triggers reload(), which parses the settings file once and then
 * walks kSources, so later calls are plain array lookups. keyOf() and environmentVariableOf() read
 * the constant table alone and never cause a load.
 */
#include "bridges/ServiceSettings.h"

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace {

constexpr const char* kTag = "ServiceSettings";

struct SettingSource {
    ServiceSetting setting;
    const char* key;
    const char* environmentVariable;
};

constexpr std::array kSources{
    SettingSource{ServiceSetting::LumbraHost, "lumbraHost", "MIVANE_LUMBRA_HOST"},
    SettingSource{ServiceSetting::LumbraScheme, "lumbraScheme", "MIVANE_LUMBRA_SCHEME"},
    SettingSource{ServiceSetting::LumbraAuthorization, "lumbraAuthorization", "MIVANE_LUMBRA_AUTHORIZATION"},
    SettingSource{ServiceSetting::VideoAppId, "videoAppId", "MIVANE_VIDEO_APP_ID"},
    SettingSource{ServiceSetting::NendBannerApiKey, "nendBannerApiKey", "MIVANE_NEND_BANNER_API_KEY"},
    SettingSource{ServiceSetting::NendBannerSpotId, "nendBannerSpotId", "MIVANE_NEND_BANNER_SPOT_ID"},
    SettingSource{ServiceSetting::NendRectangleApiKey, "nendRectangleApiKey", "MIVANE_NEND_RECTANGLE_API_KEY"},
    SettingSource{ServiceSetting::NendRectangleSpotId, "nendRectangleSpotId", "MIVANE_NEND_RECTANGLE_SPOT_ID"},
    SettingSource{ServiceSetting::NendInterstitialApiKey, "nendInterstitialApiKey", "MIVANE_NEND_INTERSTITIAL_API_KEY"},
    SettingSource{ServiceSetting::NendInterstitialSpotId, "nendInterstitialSpotId", "MIVANE_NEND_INTERSTITIAL_SPOT_ID"},
};
// keyOf and environmentVariableOf index the table by the setting.
constexpr bool inSettingOrder() {
    // Row i must hold the setting whose enum value is i; swapping two rows would make the lookups
    // return another setting's key and variable.
    for (std::size_t i = 0; i < kSources.size(); ++i) {
        if (static_cast<std::size_t>(kSources[i].setting) != i) return false;
    }
    return true;
}
static_assert(inSettingOrder(), "kSources must list the settings in their enum order");
// The last enumerator has the value 9, so ten rows are required. A setting added behind it must
// replace it in this check, or a forgotten row goes unnoticed.
static_assert(kSources.size() == static_cast<std::size_t>(ServiceSetting::NendInterstitialSpotId) + 1,
              "every ServiceSetting needs its source");

struct Values {
    std::array<std::string, kSources.size()> texts;
    bool loaded = false;
};

// A function-local static is built on the first call, so the table is ready even for code that
// runs during static initialisation.
Values& values() {
    static Values v;
    return v;
}

// The settings file as a JSON object; an empty one when it is missing or damaged (logged).
nlohmann::json readFile() {
    auto& files = engine::FileSystem::instance();
    const auto path = files.writableFile(ServiceSettings::kFileName);
    if (!path || !files.fileExists(*path)) return nlohmann::json::object();
    const auto text = files.readFile(*path);
    // With exceptions off, broken JSON yields a discarded value instead of a throw, so a syntax
    // error, an unreadable file and a top-level array all end in the one is_object() check below.
    nlohmann::json document = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!document.is_object()) {
        engine::Log::error(kTag, "%s is not a JSON object; its settings are ignored", ServiceSettings::kFileName);
        return nlohmann::json::object();
    }
    return document;
}

}  // namespace

// The reference points into the static table: a later reload() changes the text behind it, so copy
// it to keep the old one.
const std::string& ServiceSettings::get(ServiceSetting setting) {
    if (!values().loaded) reload();
    return values().texts[static_cast<std::size_t>(setting)];
}

const char* ServiceSettings::keyOf(ServiceSetting setting) { return kSources[static_cast<std::size_t>(setting)].key; }

const char* ServiceSettings::environmentVariableOf(ServiceSetting setting) {
    return kSources[static_cast<std::size_t>(setting)].environmentVariable;
}

void ServiceSettings::reload() {
    const nlohmann::json file = readFile();
    Values& v = values();
    for (const SettingSource& source : kSources) {
        std::string& text = v.texts[static_cast<std::size_t>(source.setting)];
        // Cleared first, so that a setting removed since the last load does not keep its former
        // text.
        text.clear();
        // A variable that is set but empty still counts as found, and the file is not consulted.
        if (const char* fromEnvironment = std::getenv(source.environmentVariable)) {
            text = fromEnvironment;
            continue;
        }
        const auto member = file.find(source.key);
        if (member == file.end()) continue;
        if (member->is_string()) {
            text = member->get<std::string>();
        } else {
            // Names the key but not the value.
            engine::Log::error(kTag, "%s: \"%s\" is not a text; ignored", kFileName, source.key);
        }
    }
    v.loaded = true;
}
