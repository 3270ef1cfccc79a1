#pragma once
// The ordered record of what the game handed to the platform side on the desktop: activity methods by
// their Java name ("loadBannerAd", "trackEvent"), the ad modules and the video kit by "Class::method".
// Tests assert on it; the game never reads it. Secrets (API keys, credentials) are recorded as
// kRedacted. Main thread only.

#include <string>
#include <vector>

struct BridgeCall {
    std::string name;
    std::vector<std::string> args;

    bool operator==(const BridgeCall&) const = default;
};

class BridgeRecord {
public:
    static constexpr const char* kRedacted = "<redacted>";

    // What a secret is recorded as: kRedacted, or "" when it is empty (so tests see whether one was set).
    [[nodiscard]] static std::string redact(const std::string& secret);

    static void add(std::string name, std::vector<std::string> args = {});
    [[nodiscard]] static const std::vector<BridgeCall>& calls();
    // Names only, in order, for compact assertions.
    [[nodiscard]] static std::vector<std::string> names();
    static void clear();
};
