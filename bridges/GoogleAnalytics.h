#pragma once
// Analytics handed to the app's activity. trackEvent passes category, action and label; the value is
// part of the game's call but the activity's method takes no number, so it is not passed on.

namespace ext {

class GoogleAnalytics {
public:
    static void trackView(const char* screenName);
    static void trackEvent(const char* category, const char* action, const char* label, int value);
};

}  // namespace ext
