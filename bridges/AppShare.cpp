/*
 * Maps an SNS index to a package text and hands it to the activity's share method.
 */
#include "bridges/AppShare.h"

#include <array>

#include "bridges/ActivityBridge.h"
#include "engine/base/Log.h"

namespace {

// The position is the SNS index, so the order must match kTwitter, kFacebook and kLine: 1 gives
// "facebook.katana".
constexpr std::array kPackages{"twitter.android", "facebook.katana", "line.android"};

}  // namespace

std::string AppShare::packageOf(int snsIndex) {
    if (snsIndex < 0 || static_cast<std::size_t>(snsIndex) >= kPackages.size()) return {};
    return kPackages[static_cast<std::size_t>(snsIndex)];
}

void AppShare::showShareDialog(const std::string& text, int snsIndex, const std::string& imagePath) {
    const std::string package = packageOf(snsIndex);
    if (package.empty()) {
        engine::Log::error("AppShare", "no share target %d; nothing shared", snsIndex);
        return;
    }
    // DesktopActivity's share handler reads these arguments by position, so keep their order.
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showShareDialogJava",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {text, package, imagePath});
}
