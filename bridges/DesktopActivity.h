#pragma once
// The desktop's stand-in for the app's Java activity: ActivityBridge hands it every call by the Java
// method name when there is no Java VM. It does what a player expects on a desktop: links and the mail
// composer open through the desktop's opener (xdg-open, started with an argument vector, never a
// shell; only http, https and mailto links; the mail texts are URL-encoded into a mailto link), the
// rewarded video is the on-screen StandInVideo, sharing logs and reports back as a finished share,
// banners, interstitials, notifications and analytics are logged. Every call is added to BridgeRecord.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridges/ActivityBridge.h"

class DesktopActivity {
public:
    // Starts an external program with this argument vector; true when it could be started.
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";
    static constexpr const char* kVersionNo = "1.0.0";
    static constexpr const char* kUniqueIdKey = "desktopUniqueId";

    // Nothing for a method the desktop does not know (the caller's fallback applies).
    static std::optional<JavaValue> invoke(const std::string& method, const std::vector<JavaArg>& args);

    // Replaces the opener (tests) and returns the previous one; an empty one restores xdg-open.
    static Opener setOpener(Opener opener);
    // The mailto link of the composer, texts URL-encoded.
    [[nodiscard]] static std::string mailLink(const std::string& address, const std::string& subject);
};
