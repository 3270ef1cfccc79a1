// The bridges against a real Java VM whose activity has none of their methods and which has no
// cross-promotion class (tests/bridges/java/bare): each gives its fallback and leaves no exception.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridges/AdfurikunMovie.h"
#include "bridges/AppShare.h"
#include "bridges/CommonNative.h"
#include "bridges/GoogleAnalytics.h"
#include "bridges/JniBridge.h"
#include "bridges/LocalNotification.h"
#include "bridges/MyAdfurikun.h"
#include "bridges/MyUnityAds.h"
#include "bridges/OpenUrl.h"
#include "engine/testing/LogRecorder.h"
#include "tests/bridges/BridgeTestSupport.h"
#include "tests/bridges/jvm/JavaTestVm.h"

namespace {

// The initializer runs before main(), which registers the environment in time for RUN_ALL_TESTS().
// gtest takes ownership of the object, so nothing here deletes it; the pointer exists only to give
// the call a place at namespace scope.
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new bridges_test::JavaTestVm);

class JvmFallbackTest : public bridges_test::BridgeTest {};

// Two kinds of failed lookup are covered, a method the activity lacks and a class the VM cannot
// find, and each must log its own warning. The final ExceptionCheck() matters because a failed JNI
// lookup leaves a Java exception pending, and most JNI functions must not be called until it is
// cleared.
TEST_F(JvmFallbackTest, ResultsFallBack) {
    engine::testing::LogRecorder log;
    EXPECT_FALSE(MyUnityAds::canShowVideo());
    EXPECT_FALSE(AdfurikunMovie::canShowVideo());
    EXPECT_FALSE(log.contains("CanShowVideo")) << "no readiness line without the method";
    EXPECT_EQ(CommonNative::getApiLevel(), CommonNative::kUnknownApiLevel);
    EXPECT_EQ(CommonNative::getModelName(), CommonNative::kUnknownModel);
    EXPECT_EQ(Lumbra::getVersionNo(), "");
    EXPECT_EQ(Lumbra::getUniqueId(), "");
    EXPECT_TRUE(log.contains("method missing", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("class missing", engine::LogLevel::Warning));
    EXPECT_FALSE(JniBridge::environment()->ExceptionCheck());
}

TEST_F(JvmFallbackTest, CallsWithoutResultsDoNothing) {
    const std::vector<std::function<void()>> calls{
        [] { OpenUrl::showMail("a", "b", "", ""); },
        [] { OpenUrl::show("https://example.com"); },
        [] { ext::GoogleAnalytics::trackEvent("c", "a", "l", 7); },
        [] { ext::GoogleAnalytics::trackView("TabTalks"); },
        [] { LocalNotification::show("text", 1, 2); },
        [] { LocalNotification::cancel(2); },
        [] { AppShare::showShareDialog("text", AppShare::kFacebook, "res/SNS/share.jpg"); },
        [] { MyAdfurikun::loadBannerAd(); },
        [] { MyAdfurikun::getNativeAd(); },
        [] { MyUnityAds::showVideo(); },
        [] { AdfurikunMovie::showVideo(); },
    };
    // Checked after each call and with ASSERT, since an exception left pending by one bridge would
    // disturb the JNI calls of the next and blame the wrong one.
    for (const auto& call : calls) {
        call();
        ASSERT_FALSE(JniBridge::environment()->ExceptionCheck());
    }
    EXPECT_TRUE(BridgeRecord::calls().empty()) << "nothing may reach the desktop stand-in while a VM is there";
}

}  // namespace
