/*
 * Forwards links and mail requests to the activity as void calls; each signature string must list
 * one String per argument passed, in the same order.
 */
#include "bridges/OpenUrl.h"

#include "bridges/ActivityBridge.h"

void OpenUrl::show(const std::string& url) {
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showOpenUrl", "(Ljava/lang/String;)V", {url});
}

void OpenUrl::showMail(const std::string& address, const std::string& subject, const std::string& /*body*/,
                       const std::string& /*attachment*/) {
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showOpenMail", "(Ljava/lang/String;Ljava/lang/String;)V",
                             {address, subject});
}
