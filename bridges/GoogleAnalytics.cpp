/*
 * Turns C strings into string arguments and passes them to the activity's trackView and
 * trackEvent.
 */
#include "bridges/GoogleAnalytics.h"

#include <string>

#include "bridges/ActivityBridge.h"

namespace ext {
namespace {

// Building a std::string from null is undefined, so null becomes "". A null label still fills its
// place among trackEvent's three strings.
std::string textOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void GoogleAnalytics::trackView(const char* screenName) {
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "trackView", "(Ljava/lang/String;)V",
                             {textOf(screenName)});
}

void GoogleAnalytics::trackEvent(const char* category, const char* action, const char* label, int /*value*/) {
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "trackEvent",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                             {textOf(category), textOf(action), textOf(label)});
}

}  // namespace ext
