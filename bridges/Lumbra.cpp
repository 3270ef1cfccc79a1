#include "bridges/Lumbra.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "bridges/ActivityBridge.h"
#include "bridges/ServiceSettings.h"
#include "bridges/UrlEncoding.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MainQueue.h"

namespace {

constexpr const char* kTag = "Lumbra";
constexpr const char* kPath = "/lumbra/Applications/getInfo";
constexpr std::array<std::string_view, 2> kSchemes{"https", "http"};
constexpr std::array kAdTypes{"1", "2", "3", "4", "5", "6"};
constexpr const char* kNetworkKey = "ad_network_id";
constexpr const char* kFrequencyKey = "frequency";
constexpr const char* kReleaseStatusKey = "release_status";
constexpr const char* kIosReleaseKey = "is_ios_release";
constexpr const char* kStatusKey = "status";
constexpr const char* kContentType = "application/json; charset=utf-8";
// No real answer nests deeper than a few levels; a deeper one is refused before it is parsed.
constexpr int kMaxAnswerDepth = 64;
// How much of an answer (or of the client's error text) one log line shows.
constexpr std::size_t kLoggedAnswerBytes = 200;
// A host name has at most 253 characters; room for brackets and a port on top.
constexpr std::size_t kMaxHostLength = 261;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

struct State {
    engine::DataMap adSetting;
    bool isIosRelease = false;
};

State& state() {
    static State s;
    return s;
}

struct StatusRule {
    int status;
    const char* logText;  // null: no line
    bool stores;
};

constexpr std::array kStatusRules{
    StatusRule{200, "Lumbra:新規バージョンを追加しました", true},
    StatusRule{201, nullptr, true},
    StatusRule{401, "Lumbra:アプリが登録されていません", false},
    StatusRule{402, "Lumbra:パラメーターが足りません", false},
    StatusRule{403, "Lumbra:広告設定がありません", true},
    StatusRule{404, "Lumbra:新規バージョンの保存に失敗しました", false},
    StatusRule{405, "Lumbra:バージョンの保存に失敗しました", false},
};

// A service value is a decimal text; anything else reads as 0.
int decimalOf(const nlohmann::json& value) {
    return value.is_string() ? engine::DataValue(value.get<std::string>()).asInt() : 0;
}

const nlohmann::json& memberOf(const nlohmann::json& document, const char* key) {
    static const nlohmann::json null;
    if (!document.is_object()) return null;
    const auto member = document.find(key);
    return member != document.end() ? *member : null;
}

const nlohmann::json& elementOf(const nlohmann::json& array, std::size_t index) {
    static const nlohmann::json null;
    return array.is_array() && index < array.size() ? array[index] : null;
}

// A host name or address with an optional port: nothing that could start a path, a query or user info.
bool isUsableHost(std::string_view host) {
    if (host.empty()) return false;
    for (const char ch : host) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '.' || ch == '-' || ch == ':' ||
                             ch == '[' || ch == ']';
        if (!allowed) return false;
    }
    return true;
}

// The first bytes of a text for a log line, control characters written as \xNN, and how long it was.
std::string loggable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    constexpr unsigned kNibble = 4;
    constexpr unsigned char kLowNibble = 0x0f;
    std::string shown;
    for (const char ch : text.substr(0, kLoggedAnswerBytes)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < kFirstPrintable || byte == kDelete || ch == '\\') {
            shown += "\\x";
            shown += kHex[byte >> kNibble];
            shown += kHex[byte & kLowNibble];
        } else {
            shown += ch;
        }
    }
    if (text.size() > kLoggedAnswerBytes) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

// True when the JSON text's arrays and objects nest deeper than `limit` (brackets inside strings
// do not count). Cheap and without recursion, so it is safe on any answer.
bool nestsDeeperThan(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char ch : json) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return true;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return false;
}

void report(Lumbra::Callback callback, int code) {
    if (callback != nullptr) callback(code);
}

// The request could not be made at all: reported like a failed request, later on the main thread.
// No host at all is the normal case of a desktop build: said as information, not as an error.
enum class Severity { Info, Error };
void failWithoutRequest(Lumbra::Callback callback, const std::string& why, Severity severity = Severity::Error) {
    if (severity == Severity::Info) {
        engine::Log::info(kTag, "%s; no request sent", why.c_str());
    } else {
        engine::Log::error(kTag, "%s; no request sent", why.c_str());
    }
    engine::MainQueue::instance().post([callback] {
        engine::Log::info(kTag, "Lumbra load failure");
        report(callback, Lumbra::kRequestFailed);
    });
}

// Saturates: a float outside the int range would be undefined behaviour in a plain conversion.
int statusOf(const nlohmann::json& value) {
    return value.is_number() ? engine::DataValue(value.get<double>()).asInt() : 0;
}

// The document of an answer body, or null when it is no JSON or nests deeper than any real answer.
nlohmann::json parseAnswer(const std::string& body) {
    if (nestsDeeperThan(body, kMaxAnswerDepth)) {
        engine::Log::error(kTag, "the answer nests deeper than %d levels; refused", kMaxAnswerDepth);
        return nullptr;
    }
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    return document.is_discarded() ? nullptr : document;
}

void handleAnswer(Lumbra::Callback callback, const engine::HttpResponse& response) {
    const long code = response.statusCode;
    // The answer is logged once, cut short: a hostile one could be long, deep or full of control codes.
    engine::Log::info(kTag, "Buffer:%s", loggable(response.error).c_str());
    engine::Log::info(kTag, "resData:%s", loggable(response.body).c_str());
    engine::Log::info(kTag, "Code:%ld", code);
    if (!response.succeeded) {
        engine::Log::info(kTag, "Lumbra load failure");
        report(callback, Lumbra::kRequestFailed);
        return;
    }
    engine::Log::info(kTag, "Lumbra ResponseCode%ld", code);
    const nlohmann::json document = parseAnswer(response.body);

    const nlohmann::json& status = memberOf(document, kStatusKey);
    if (status.is_null()) {
        engine::Log::error(kTag, "Lumbra:jsonのパースor取得に失敗しました");
        report(callback, Lumbra::kParseFailed);
    } else {
        const int value = statusOf(status);
        for (const StatusRule& rule : kStatusRules) {
            if (rule.status != value) continue;
            if (rule.logText != nullptr) engine::Log::info(kTag, "%s", rule.logText);
            if (rule.stores) Lumbra::setJsonData(document);
        }
        report(callback, value);
    }
    engine::Log::info(kTag, "Lumbra load success");
}

int entryValue(const std::string& adType, int index, const char* key) {
    const engine::DataValue& type = state().adSetting.get(adType);
    if (!type.isMap()) return Lumbra::kMissing;
    const engine::DataValue& entry = type.get(std::to_string(index));
    return entry.isMap() ? entry.get(key).asInt() : Lumbra::kMissing;
}

}  // namespace

Lumbra* Lumbra::getInstance() {
    static Lumbra instance;
    return &instance;
}

void Lumbra::loadLumbra(Callback callback) {
    const std::string versionNo = getVersionNo();
    const std::string uniqueId = getUniqueId();

    const std::string& host = ServiceSettings::get(ServiceSetting::LumbraHost);
    if (host.empty()) return failWithoutRequest(callback, "no cross-promotion host is set", Severity::Info);
    if (host.size() > kMaxHostLength) {
        return failWithoutRequest(
            callback, std::string("the cross-promotion host setting \"") +
                          ServiceSettings::keyOf(ServiceSetting::LumbraHost) + "\" (" + ServiceSettings::kFileName +
                          " or " + ServiceSettings::environmentVariableOf(ServiceSetting::LumbraHost) + ") is " +
                          std::to_string(host.size()) + " characters long, more than a host name has");
    }
    if (!isUsableHost(host)) return failWithoutRequest(callback, "the cross-promotion host setting is not a host name");
    const std::string& schemeSetting = ServiceSettings::get(ServiceSetting::LumbraScheme);
    // Both arms are views: mixing a char pointer and a string would make a temporary string for the view to outlive.
    const std::string_view scheme =
        schemeSetting.empty() ? std::string_view(ServiceSettings::kDefaultScheme) : std::string_view(schemeSetting);
    if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) {
        return failWithoutRequest(callback, "the cross-promotion scheme setting is neither https nor http");
    }

    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = std::string(scheme) + "://" + host + kPath + "?unique_id=" + UrlEncoding::encode(uniqueId) +
                  "&platform_id=" + std::to_string(kPlatformId) + "&version_no=" + UrlEncoding::encode(versionNo);
    if (request.url.size() > kMaxUrlLength) {
        return failWithoutRequest(callback, "the unique id and version make the request too long");
    }
    const std::string& credential = ServiceSettings::get(ServiceSetting::LumbraAuthorization);
    if (credential.empty()) {
        engine::Log::warning(kTag, "no cross-promotion credential is set; sending without one");
    } else {
        request.headers.emplace_back("Authorization", "Basic " + credential);
    }
    request.headers.emplace_back("Content-Type", kContentType);
    engine::HttpClient::instance().send(
        std::move(request), [callback](const engine::HttpResponse& response) { handleAnswer(callback, response); });
}

void Lumbra::setJsonData(const nlohmann::json& answer) {
    for (const char* type : kAdTypes) {
        if (!memberOf(answer, type).is_null()) setValue(type, answer);
    }
    const nlohmann::json& releaseStatus = memberOf(answer, kReleaseStatusKey);
    if (!releaseStatus.is_null()) state().adSetting.set(kReleaseStatusKey, decimalOf(releaseStatus));
    const nlohmann::json& iosRelease = memberOf(answer, kIosReleaseKey);
    if (!iosRelease.is_null()) state().isIosRelease = iosRelease.is_boolean() && iosRelease.get<bool>();
}

void Lumbra::setValue(const std::string& type, const nlohmann::json& answer) {
    const nlohmann::json& entries = memberOf(answer, type.c_str());
    engine::DataMap stored;
    for (std::size_t i = 0; !elementOf(entries, i).is_null(); ++i) {
        const nlohmann::json& entry = elementOf(entries, i);
        stored.set(std::to_string(i), engine::DataMap{{kNetworkKey, decimalOf(memberOf(entry, kNetworkKey))},
                                                      {kFrequencyKey, decimalOf(memberOf(entry, kFrequencyKey))}});
    }
    state().adSetting.set(type, std::move(stored));
}

int Lumbra::getAdNetwork(const std::string& adType, int index) { return entryValue(adType, index, kNetworkKey); }

int Lumbra::getFrequency(const std::string& adType, int index) { return entryValue(adType, index, kFrequencyKey); }

int Lumbra::getAdTypeCount(const std::string& adType) {
    const engine::DataValue& type = state().adSetting.get(adType);
    return type.isMap() ? static_cast<int>(type.asMap().size()) : 0;
}

int Lumbra::getReleaseStatus() {
    const engine::DataValue& status = state().adSetting.get(kReleaseStatusKey);
    return status.isNull() ? kMissing : status.asInt();
}

bool Lumbra::isIosRelease() { return state().isIosRelease; }

const engine::DataMap& Lumbra::getAdSetting() { return state().adSetting; }

std::string Lumbra::getVersionNo() {
    return ActivityBridge::callString(ActivityBridge::kLumbraClass, "getVersionNo", "()Ljava/lang/String;", "");
}

std::string Lumbra::getUniqueId() {
    return ActivityBridge::callString(ActivityBridge::kLumbraClass, "getUniqueId", "()Ljava/lang/String;", "");
}

void Lumbra::clear() { state() = State{}; }
