// The bridges against a real Java VM and the recording test activity (tests/bridges/java/full).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/AdfurikunMovie.h"
#include "bridges/AppShare.h"
#include "bridges/CommonNative.h"
#include "bridges/GoogleAnalytics.h"
#include "bridges/JniBridge.h"
#include "bridges/JniEntryPoints.h"
#include "bridges/LocalNotification.h"
#include "bridges/MyAdfurikun.h"
#include "bridges/MyUnityAds.h"
#include "bridges/OpenUrl.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/LogRecorder.h"
#include "tests/bridges/BridgeTestSupport.h"
#include "tests/bridges/jvm/JavaTestVm.h"

namespace {

// Registered before main(), so the VM is already up when the fixture's SetUp asks for it.
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new bridges_test::JavaTestVm);

using Lines = std::vector<std::string>;

// What the test activity received since the last look, one line per call.
Lines takeCalls() {
    // Reading also empties the activity's record, so two looks never return the same call. The
    // Java side joins its calls with line breaks: "loadVideo\nshowVideo" becomes two lines, and an
    // empty text becomes none. A failed call gives an empty list too, so an empty result alone
    // does not prove that the lookup worked.
    const auto all = JniBridge::callStatic(ActivityBridge::kActivityClass, "takeCalls", "()Ljava/lang/String;", {});
    Lines lines;
    if (!all) return lines;
    std::istringstream text(std::get<std::string>(*all));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The flag crosses as an int to fit the "(I)V" signature: true is sent as 1, false as 0.
void setVideoReady(bool ready) {
    JniBridge::callStatic(ActivityBridge::kActivityClass, "setVideoReady", "(I)V", {ready ? 1 : 0});
}

class JvmBridgeTest : public bridges_test::BridgeTest {
protected:
    // The VM and its activity class live as long as the executable, so calls recorded by an
    // earlier test would still be there. The closing takeCalls() throws them away, and it needs
    // the VM that the line before asserts.
    void SetUp() override {
        BridgeTest::SetUp();
        ASSERT_TRUE(JniBridge::hasJavaVM());
        takeCalls();
    }

    // One test adds an observer that writes to a local counter by reference. It is removed before
    // the base class tears down, so that no later post can write to a variable that has gone.
    void TearDown() override {
        engine::NotificationCenter::instance().removeAllObservers(this);
        BridgeTest::TearDown();
    }

    static JNIEnv* env() { return JniBridge::environment(); }

    // Binds the C++ entry points to the activity's native methods, which the tests that fire
    // callbacks from Java need first. The const_casts are there because JNINativeMethod declares
    // its texts as plain char*. The local reference is deleted by hand, since this code is not
    // called from a Java method whose return would release it. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    static void registerEntryPoints() {
        std::vector<JNINativeMethod> methods;
        for (const JniEntryPoint& entry : JniEntryPoints::all()) {
            methods.push_back({const_cast<char*>(entry.method), const_cast<char*>(entry.signature), entry.function});
        }
        jclass activity = env()->FindClass(ActivityBridge::kActivityClass);
        ASSERT_NE(activity, nullptr);
        ASSERT_EQ(env()->RegisterNatives(activity, methods.data(), static_cast<jint>(methods.size())), JNI_OK);
        env()->DeleteLocalRef(activity);
    }
};

// The received text is the Java method's name followed by its arguments, joined with '|', as the
// activity records them.
struct PassingCase {
    const char* name;
    std::function<void()> call;
    const char* received;
};

// Some arguments stop on the C++ side, and the table pins that down: showMail passes its first two
// texts and trackEvent leaves out the 7. Both video bridges end in the same Java method,
// "showVideo". Since takeCalls() empties the record on each pass, a case is compared with its own
// call alone, and an extra call would fail it as well.
TEST_F(JvmBridgeTest, EachBridgePassesItsArgumentsToItsJavaMethod) {
    const std::vector<PassingCase> cases{
        {"mail: two of four texts", [] { OpenUrl::showMail("a", "b", "", ""); }, "showOpenMail|a|b"},
        {"analytics event: no number", [] { ext::GoogleAnalytics::trackEvent("c", "a", "l", 7); }, "trackEvent|c|a|l"},
        {"analytics view", [] { ext::GoogleAnalytics::trackView("TabTalks"); }, "trackView|TabTalks"},
        {"notification", [] { LocalNotification::show("メッセージ", 120, 3); },
         "showLocalNotification|メッセージ|120|3"},
        {"notification cancelled", [] { LocalNotification::cancel(3); }, "cancelLocalNotification|3"},
        {"share", [] { AppShare::showShareDialog("text", AppShare::kTwitter, "res/SNS/Twitter_Misaki.jpg"); },
         "showShareDialogJava|text|twitter.android|res/SNS/Twitter_Misaki.jpg"},
        {"link", [] { OpenUrl::show("https://example.com/?a=1&b=2"); }, "showOpenUrl|https://example.com/?a=1&b=2"},
        {"banner load", [] { MyAdfurikun::loadBannerAd(); }, "loadBannerAd"},
        {"banner show", [] { MyAdfurikun::showBannerAd(); }, "showBannerAd"},
        {"banner hide", [] { MyAdfurikun::hideBannerAd(); }, "hideBannerAd"},
        {"rectangle load", [] { MyAdfurikun::loadRectangle(); }, "loadRectangle"},
        {"rectangle show", [] { MyAdfurikun::showRectangle(); }, "showRectangle"},
        {"rectangle hide", [] { MyAdfurikun::hideRectangle(); }, "hideRectangle"},
        {"interstitial load", [] { MyAdfurikun::loadInterstitial(); }, "loadIntersAd"},
        {"interstitial show", [] { MyAdfurikun::showInterstitial(); }, "showIntersAd"},
        {"native ad", [] { MyAdfurikun::getNativeAd(); }, "getNativeAd"},
        {"native ad click", [] { MyAdfurikun::clickNativeAd(); }, "clickNativeAd"},
        {"Adfurikun video load", [] { AdfurikunMovie::loadVideo(); }, "loadVideo"},
        {"Adfurikun video show", [] { AdfurikunMovie::showVideo(); }, "showVideo"},
        {"UnityAds video show", [] { MyUnityAds::showVideo(); }, "showVideo"},
    };
    for (const PassingCase& passing : cases) {
        passing.call();
        EXPECT_EQ(takeCalls(), Lines{passing.received}) << passing.name;
    }
}

// The recorder keeps all lines of the test, so the "failed" line is checked before Java is made
// ready and the "success" line after it. Two bridges asked in two states make the four recorded
// calls; setVideoReady() adds none.
TEST_F(JvmBridgeTest, VideoIsReadyOnlyWhenJavaSaysSo) {
    engine::testing::LogRecorder log;
    setVideoReady(false);
    EXPECT_FALSE(MyUnityAds::canShowVideo());
    EXPECT_FALSE(AdfurikunMovie::canShowVideo());
    EXPECT_TRUE(log.contains("CanShowVideo : failed"));
    setVideoReady(true);
    EXPECT_TRUE(MyUnityAds::canShowVideo());
    EXPECT_TRUE(AdfurikunMovie::canShowVideo());
    EXPECT_TRUE(log.contains("CanShowVideo : success"));
    EXPECT_EQ(takeCalls().size(), 4u);
}

// The first three getters bring back what Java answers, including a text with kana and an emoji.
// getModelName() takes the other path in the same VM: its lookup fails, the method's name goes to
// the log and the caller gets kUnknownModel.
TEST_F(JvmBridgeTest, ResultsComeBackAndAMissingMethodGivesItsFallback) {
    engine::testing::LogRecorder log;
    EXPECT_EQ(CommonNative::getApiLevel(), 33);
    EXPECT_EQ(Lumbra::getVersionNo(), "2.3.1");
    EXPECT_EQ(Lumbra::getUniqueId(), "uuid-テスト-😀");
    EXPECT_EQ(CommonNative::getModelName(), CommonNative::kUnknownModel);
    EXPECT_TRUE(log.contains("getModelName"));
    EXPECT_FALSE(env()->ExceptionCheck()) << "the lookup's NoSuchMethodError must be cleared";
}

TEST_F(JvmBridgeTest, TextsCrossAsJavaStringsBothWays) {
    // Each text is paired with the length Java reports for it, counted in UTF-16 units: three kana
    // plus two units for the emoji make 5. The second text is built with an explicit length of 3,
    // because a plain literal would end at its NUL and arrive as "a".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"サトル😀", "5"},               // a supplementary character is two UTF-16 units
        {std::string("a\0b", 3), "3"},  // an embedded NUL survives
        {"", "0"},
    };
    for (const auto& [text, javaLength] : cases) {
        const auto back = JniBridge::callStatic(ActivityBridge::kActivityClass, "echo",
                                                "(Ljava/lang/String;)Ljava/lang/String;", {text});
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::get<std::string>(*back), text);
        EXPECT_EQ(takeCalls(), Lines{"echo|" + javaLength});
    }
    // The byte 0xFF cannot occur in valid UTF-8. It is replaced on the way to Java, so the two
    // bytes sent come back as four: the "a" and the three bytes of the replacement character.
    const auto broken = JniBridge::callStatic(ActivityBridge::kActivityClass, "echo",
                                              "(Ljava/lang/String;)Ljava/lang/String;", {std::string("a\xff")});
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(std::get<std::string>(*broken), "a\xEF\xBF\xBD") << "a broken byte becomes U+FFFD";
}

// The activity throws when it is given the text "throw". The bridge has to log the exception and
// clear it, or the following call would run with it still pending. The throwing call leaves no
// line in the record, so only the second link is expected.
TEST_F(JvmBridgeTest, AJavaExceptionIsLoggedAndCleared) {
    engine::testing::LogRecorder log;
    OpenUrl::show("throw");
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("IllegalStateException: no browser", engine::LogLevel::Warning));
    OpenUrl::show("https://example.com");
    EXPECT_EQ(takeCalls(), Lines{"showOpenUrl|https://example.com"}) << "the next call works";
}

// JNI finds a method by its name and full signature, so asking for canShowVideo with an int result
// instead of a boolean finds nothing, just as an unknown class does. The int passed for a text is
// different: the method exists, and JNI itself does not check argument types, so the bridge has to
// compare them with the signature before calling. The empty record shows that none of the three
// reached Java.
TEST_F(JvmBridgeTest, AWrongSignatureOrClassGivesTheFallback) {
    engine::testing::LogRecorder log;
    EXPECT_FALSE(JniBridge::callStatic(ActivityBridge::kActivityClass, "canShowVideo", "()I", {}).has_value());
    EXPECT_TRUE(ActivityBridge::callBoolean("jp/mivane/missing/Nothing", "canShowVideo", "()Z", false) == false);
    EXPECT_FALSE(
        JniBridge::callStatic(ActivityBridge::kActivityClass, "showOpenUrl", "(Ljava/lang/String;)V", {7}).has_value())
        << "an int where the signature wants a text";
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(log.contains("does not fit", engine::LogLevel::Error));
}

// A VM binds a native method that was not registered by looking for a symbol built from its
// package, class and method names. The exported name must therefore be the prefix plus the method
// name, and dlsym must find the very function the table holds. A symbol that is renamed, or hidden
// from the dynamic symbol table, fails here.
TEST_F(JvmBridgeTest, EntryPointsAreExportedUnderTheirJniNames) {
    ASSERT_EQ(JniEntryPoints::all().size(), 4u);
    for (const JniEntryPoint& entry : JniEntryPoints::all()) {
        EXPECT_EQ(std::string(entry.exportedName), std::string(MIVANE_TEST_JNI_PREFIX) + entry.method);
        EXPECT_EQ(dlsym(RTLD_DEFAULT, entry.exportedName), entry.function) << entry.exportedName;
    }
    EXPECT_NE(dlsym(RTLD_DEFAULT, "JNI_OnLoad"), nullptr);
}

// Java fires its callbacks first, and the counter and the store must stay untouched until
// drainMainQueue() runs the queued work. Checking on both sides of the drain tells queued work
// from work done at once. The four one-letter texts differ, so a swap between link, image, title
// and text would show up in the stored keys.
TEST_F(JvmBridgeTest, EntryPointsHandTheirWorkToTheMainThread) {
    registerEntryPoints();
    int moviePosts = 0;
    engine::NotificationCenter::instance().addObserver(this, "movie_show",
                                                       [&moviePosts](engine::Ref*) { ++moviePosts; });
    auto& store = engine::SettingsStore::instance();
    engine::testing::LogRecorder log;

    JniBridge::callStatic(ActivityBridge::kActivityClass, "fireCallbacks",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          {"u", "i", "t", "x"});
    EXPECT_EQ(moviePosts, 0) << "nothing runs on the Java thread";
    EXPECT_EQ(store.getString("native_link_url"), "");
    drainMainQueue();

    EXPECT_EQ(moviePosts, 3) << "one video end and two UnityAds ends";
    EXPECT_EQ(store.getInt("questSnsShareNum"), 1);
    EXPECT_EQ(store.getString("native_link_url"), "u");
    EXPECT_EQ(store.getString("native_link_img_url"), "i");
    EXPECT_EQ(store.getString("native_link_title"), "t");
    EXPECT_EQ(store.getString("native_link_text"), "x");
    EXPECT_TRUE(store.isFlushPending());
    for (const char* line : {"動画コールバック呼び出し", "シェアポップアップ閉じてアプリ画面に戻ってきた",
                             "ネイティブアドコールバック呼び出し", "unityAdsCallBack"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_TRUE(log.contains(std::string(MIVANE_TEST_JNI_PREFIX) + "unityAdsCallBack"));
}

// The title is set to "old" first, so the empty text at the end proves that the callback overwrote
// it and did not merely leave the key alone.
TEST_F(JvmBridgeTest, NativeAdWithoutTextsStoresEmptyTexts) {
    registerEntryPoints();
    engine::SettingsStore::instance().setString("native_link_title", "old");
    JniBridge::callStatic(ActivityBridge::kActivityClass, "fireNativeAdWithoutTexts", "()V", {});
    drainMainQueue();
    EXPECT_EQ(engine::SettingsStore::instance().getString("native_link_title"), "");
}

}  // namespace
