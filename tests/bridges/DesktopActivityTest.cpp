/*
 * Checks what the bridges to platform features do on the desktop: links, mail, notifications,
 * analytics, sharing, the video and the installation's id. Links and mail end in an opener that
 * the fixture swaps for one that keeps the argument vector, so no program is started. The other
 * bridges are judged by BridgeRecord, the log, the settings store and a posted notification. A
 * share result or the end of a video arrives through the main queue, so a test drains it before it
 * looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/AppShare.h"
#include "bridges/CommonNative.h"
#include "bridges/DesktopActivity.h"
#include "bridges/GoogleAnalytics.h"
#include "bridges/LocalNotification.h"
#include "bridges/MyUnityAds.h"
#include "bridges/OpenUrl.h"
#include "bridges/UrlEncoding.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/LogRecorder.h"
#include "tests/bridges/BridgeTestSupport.h"

namespace {

using Argv = std::vector<std::string>;

class DesktopActivityTest : public bridges_test::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The opener captures this fixture, so it must not outlive the test. The one it replaces
        // is kept and put back in TearDown.
        previous_ = DesktopActivity::setOpener([this](const Argv& argv) {
            opened_.push_back(argv);
            // Answers as if the desktop had opened the link.
            return true;
        });
    }

    void TearDown() override {
        DesktopActivity::setOpener(previous_);
        // The video test registers this fixture as an observer; the notification centre must not
        // keep its address once the fixture is gone.
        engine::NotificationCenter::instance().removeAllObservers(this);
        BridgeTest::TearDown();
    }

    std::vector<Argv> opened_;
    DesktopActivity::Opener previous_;
};

TEST_F(DesktopActivityTest, OpensLinksThroughTheDesktopWithAnArgumentVector) {
    // The shell characters and spaces must arrive unchanged inside one argument: nothing on the
    // way may split or expand them.
    OpenUrl::show("https://example.com/app?id=1&x=$(rm -rf ~)");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_.front(), (Argv{"xdg-open", "https://example.com/app?id=1&x=$(rm -rf ~)"}));
    EXPECT_EQ(BridgeRecord::calls().front(),
              (BridgeCall{"showOpenUrl", {"https://example.com/app?id=1&x=$(rm -rf ~)"}}));
}

TEST_F(DesktopActivityTest, RefusesLinksThatAreNotWebOrMail) {
    engine::testing::LogRecorder log;
    // A local file, a text that xdg-open would read as an option, a script scheme and an empty
    // link: none may reach the opener.
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
        OpenUrl::show(url);
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(log.contains("not opening a link", engine::LogLevel::Error));
}

TEST_F(DesktopActivityTest, MailComposerGetsAnEncodedMailtoLinkOfAddressAndSubject) {
    OpenUrl::showMail("support@example.com", "お問い合わせ (Linux x86_64) a&b=c", "", "");
    ASSERT_EQ(opened_.size(), 1u);
    // Each UTF-8 byte is encoded by itself, so the three bytes of "お" become %E3%81%8A. A space
    // becomes %20, and & and = are encoded too, because they would otherwise start a new mail
    // field.
    EXPECT_EQ(opened_.front().at(1),
              "mailto:support@example.com?subject=%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%20"
              "%28Linux%20x86_64%29%20a%26b%3Dc");
    // The record keeps the plain texts, and leaves out the two empty arguments.
    EXPECT_EQ(BridgeRecord::calls().front().args, (Argv{"support@example.com", "お問い合わせ (Linux x86_64) a&b=c"}));
}

TEST_F(DesktopActivityTest, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(UrlEncoding::encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(UrlEncoding::encode(" /?#&=+%@\n"), "%20%2F%3F%23%26%3D%2B%25%40%0A");
    // The second argument names characters to leave as they are, which an address needs for its @.
    EXPECT_EQ(UrlEncoding::encode("a@b", "@"), "a@b");
}

TEST_F(DesktopActivityTest, NotificationsAndAnalyticsAreLoggedAndRecorded) {
    engine::testing::LogRecorder log;
    LocalNotification::show("Misakiからメッセージが届いています", 120, 2);
    LocalNotification::cancel(2);
    // The value 7 is passed but not recorded: the expected call has three texts.
    ext::GoogleAnalytics::trackEvent("ユーザ情報", "キャラ解放", "Misaki", 7);
    ext::GoogleAnalytics::trackView("TabFriends");

    const std::vector<BridgeCall> expected{
        {"showLocalNotification", {"Misakiからメッセージが届いています", "120", "2"}},
        {"cancelLocalNotification", {"2"}},
        {"trackEvent", {"ユーザ情報", "キャラ解放", "Misaki"}},
        {"trackView", {"TabFriends"}},
    };
    EXPECT_EQ(BridgeRecord::calls(), expected);
    EXPECT_TRUE(log.contains("notification 2 in 120 s"));
    EXPECT_TRUE(log.contains("analytics event \"ユーザ情報\" \"キャラ解放\" \"Misaki\""));
}

TEST_F(DesktopActivityTest, ShareLogsAndReportsBackAsAFinishedShare) {
    // Starting from 4 shows that the share adds exactly one and does not just set a value.
    engine::SettingsStore::instance().setInt("questSnsShareNum", 4);
    engine::testing::LogRecorder log;

    AppShare::showShareDialog("シェアしてね", AppShare::kLine, "res/SNS/share.jpg");
    EXPECT_EQ(engine::SettingsStore::instance().getInt("questSnsShareNum"), 4) << "reported on the main queue";
    drainMainQueue();

    EXPECT_EQ(BridgeRecord::calls().front(),
              (BridgeCall{"showShareDialogJava", {"シェアしてね", "line.android", "res/SNS/share.jpg"}}));
    EXPECT_EQ(engine::SettingsStore::instance().getInt("questSnsShareNum"), 5);
    EXPECT_TRUE(log.contains("シェアポップアップ閉じてアプリ画面に戻ってきた"));
}

TEST_F(DesktopActivityTest, ShareTargetsMapToTheirPackages) {
    EXPECT_EQ(AppShare::packageOf(AppShare::kTwitter), "twitter.android");
    EXPECT_EQ(AppShare::packageOf(AppShare::kFacebook), "facebook.katana");
    EXPECT_EQ(AppShare::packageOf(AppShare::kLine), "line.android");
    engine::testing::LogRecorder log;
    // 3 matches no target, so the call stops with an error before anything is recorded.
    AppShare::showShareDialog("text", 3, "res/SNS/share.jpg");
    EXPECT_TRUE(BridgeRecord::calls().empty());
    EXPECT_TRUE(log.contains("no share target 3", engine::LogLevel::Error));
}

TEST_F(DesktopActivityTest, VideoThroughTheActivityEndsWithTheMovieNotification) {
    int posts = 0;
    engine::NotificationCenter::instance().addObserver(this, "movie_show", [&posts](engine::Ref*) { ++posts; });
    ASSERT_TRUE(MyUnityAds::canShowVideo());

    MyUnityAds::showVideo();
    EXPECT_FALSE(MyUnityAds::canShowVideo()) << "one video at a time";
    // The end of the countdown only allows closing. The queue is drained before the check, so a
    // notification posted too early would be seen.
    StandInVideo::instance().advance(static_cast<float>(StandInVideo::kCountdownSeconds));
    drainMainQueue();
    EXPECT_EQ(posts, 0) << "not before the player closes it";
    StandInVideo::instance().close();
    // Only after this can the count be trusted to include a post that close() put on the queue.
    drainMainQueue();

    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(MyUnityAds::canShowVideo());
}

TEST_F(DesktopActivityTest, DeviceAndInstallationInformation) {
    EXPECT_EQ(CommonNative::getApiLevel(), CommonNative::kUnknownApiLevel);
    EXPECT_FALSE(CommonNative::getModelName().empty());
    // The fixture opened the settings store on a fresh folder, so no id from an earlier run is
    // there. The second call must return what the first one made.
    const std::string id = Lumbra::getUniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Lumbra::getUniqueId(), id) << "the id stays with the installation";
    EXPECT_EQ(Lumbra::getVersionNo(), DesktopActivity::kVersionNo);
}

}  // namespace
