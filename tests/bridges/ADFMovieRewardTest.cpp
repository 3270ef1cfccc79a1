#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/ADFMovieReward.h"
#include "tests/bridges/BridgeTestSupport.h"

namespace {

using Adfurikun::ADFMovieReward;
using Adfurikun::ADFMovieRewardDelegate;

constexpr const char* kAppId = "0123456789abcdef01234567";

// Turns each callback into one string, the method name first and its arguments after it, so one
// comparison covers calls, arguments and order.
class RecordingDelegate : public ADFMovieRewardDelegate {
public:
    void prepareSuccess(const char* appId) override { calls.push_back(std::string("prepareSuccess ") + appId); }
    void startPlaying(const char* appId, const char* key) override {
        calls.push_back(std::string("startPlaying ") + appId + " " + key);
    }
    void finishedPlaying(const char* appId) override { calls.push_back(std::string("finishedPlaying ") + appId); }
    void failedPlaying(const char* appId) override { calls.push_back(std::string("failedPlaying ") + appId); }
    void adClose(const char* appId) override { calls.push_back(std::string("adClose ") + appId); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class ADFMovieRewardTest : public bridges_test::BridgeTest {};

TEST_F(ADFMovieRewardTest, SettingADelegateReplacesTheOldOneAndTellsItWhenAVideoIsReady) {
    RecordingDelegate first;
    RecordingDelegate second;
    ADFMovieReward::setDelegate(kAppId, &first);
    EXPECT_TRUE(first.calls.empty()) << "nothing is prepared before initialize";

    ADFMovieReward::initialize(kAppId);
    EXPECT_EQ(first.calls, (Calls{std::string("prepareSuccess ") + kAppId}));

    // The video has been ready since initialize, so the new delegate hears of it inside this call.
    // The old one must hear nothing more: its count is still 1 at the end.
    ADFMovieReward::setDelegate(kAppId, &second);
    EXPECT_EQ(second.calls, (Calls{std::string("prepareSuccess ") + kAppId})) << "at once: already prepared";
    EXPECT_EQ(ADFMovieReward::getDelegate(kAppId), &second);
    EXPECT_EQ(ADFMovieReward::getDelegate("another id"), nullptr);

    ADFMovieReward::detach(kAppId);
    EXPECT_EQ(ADFMovieReward::getDelegate(kAppId), nullptr);
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(ADFMovieRewardTest, AWatchedVideoReportsStartFinishAndCloseThenPreparesTheNext) {
    RecordingDelegate scene;
    ADFMovieReward::initialize(kAppId);
    ADFMovieReward::setDelegate(kAppId, &scene);
    // Setting a delegate on a prepared id has just reported prepareSuccess; dropping that leaves
    // only what play() leads to.
    scene.calls.clear();
    ASSERT_TRUE(ADFMovieReward::isPrepared(kAppId));

    ADFMovieReward::play(kAppId);
    EXPECT_FALSE(ADFMovieReward::isPrepared(kAppId)) << "not while one plays";
    StandInVideo::instance().close();
    EXPECT_TRUE(scene.calls.empty()) << "the close button waits for the countdown";
    // All but one second of the countdown passes, so one second is left and the video cannot be
    // closed until the next step.
    StandInVideo::instance().advance(StandInVideo::kCountdownSeconds - 1.f);
    EXPECT_EQ(StandInVideo::instance().secondsLeft(), 1);
    StandInVideo::instance().advance(1.f);
    ASSERT_TRUE(StandInVideo::instance().canClose());
    StandInVideo::instance().close();

    const std::string id = kAppId;
    // Even startPlaying was not there right after play(): the list was empty until the countdown
    // moved. The closing prepareSuccess shows that the next video is ready without another
    // initialize.
    EXPECT_EQ(scene.calls, (Calls{"startPlaying " + id + " " + ADFMovieReward::kStandInNetworkKey,
                                  "finishedPlaying " + id, "adClose " + id, "prepareSuccess " + id}));
    EXPECT_TRUE(ADFMovieReward::isPrepared(kAppId));
}

TEST_F(ADFMovieRewardTest, ReportsGoToTheDelegateOfTheMoment) {
    RecordingDelegate leaving;
    RecordingDelegate arriving;
    ADFMovieReward::initialize(kAppId);
    ADFMovieReward::setDelegate(kAppId, &leaving);
    ADFMovieReward::play(kAppId);
    ADFMovieReward::detach(kAppId);
    ADFMovieReward::setDelegate(kAppId, &arriving);
    // Drops what setDelegate may have reported, so the count below starts with the video already
    // playing.
    arriving.calls.clear();
    leaving.calls.clear();

    StandInVideo::instance().advance(static_cast<float>(StandInVideo::kCountdownSeconds));
    StandInVideo::instance().close();

    EXPECT_TRUE(leaving.calls.empty());
    // The same four reports as for a watched video: start, finish, close and the next
    // prepareSuccess. The delegate is looked up when a report is made, not when play() is called.
    EXPECT_EQ(arriving.calls.size(), 4u);
}

TEST_F(ADFMovieRewardTest, PlayingWithoutAPreparedVideoDoesNothing) {
    RecordingDelegate scene;
    ADFMovieReward::setDelegate(kAppId, &scene);
    // The delegate is set but initialize was not called, so nothing is prepared for this id.
    ADFMovieReward::play(kAppId);
    EXPECT_FALSE(StandInVideo::instance().isPlaying());
    EXPECT_TRUE(scene.calls.empty());
}

}  // namespace
