/*
 * Checks which network's calls AdManager makes for each operation, and with which arguments. A
 * test stores an answer in Lumbra, calls AdManager and then reads back what BridgeRecord noted.
 * One table crosses the operations with the networks; the other tests take answers whose entries
 * name different networks, an oversized answer, and the settings handed to Nend. The setting has
 * to be stored before the operation is called, because the route follows from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridges/AdManager.h"
#include "engine/testing/LogRecorder.h"
#include "tests/bridges/BridgeTestSupport.h"

namespace {

using Ads::AdManager;
using Names = std::vector<std::string>;

// Lumbra gives this value for an entry it does not hold. Here it also marks the column in which no
// answer is stored at all.
constexpr int kNoSetting = Lumbra::kMissing;
// An id with no route of its own. Its column equals that of network 8 in each row, which shows the
// default route.
constexpr int kOtherNetwork = 3;
// Columns of the routing table, in this order.
constexpr std::array kNetworks{0, 1, 5, 8, kOtherNetwork, kNoSetting};

const engine::Vec2 kPosition{20.f, 853.f};

// An answer that names one network for the banner, the rectangle, one interstitial and the video.
nlohmann::json answerNaming(int network) {
    // The id goes in as text. A JSON number would be stored as 0, and network 0 would turn the
    // whole column into "no network".
    const nlohmann::json entry = {{"ad_network_id", std::to_string(network)}, {"frequency", "0"}};
    // Type "1" needs two entries because the banner reads entry 0 and the rectangle entry 1. Type
    // "3" holds the interstitials and "5" the video.
    return {{"status", 200}, {"1", {entry, entry}}, {"3", {entry}}, {"5", {entry}}};
}

// One row of the routing table. expected[i] belongs to kNetworks[i], so a new network needs a new
// entry in each row, at the same place. A row left too short still compiles and gets an empty list
// there, which reads as "no call expected".
struct Operation {
    const char* name;
    std::function<void()> call;
    std::array<Names, kNetworks.size()> expected;  // per column of kNetworks
};

// Both loadBanner overloads must record the same names, with or without a position, so their rows
// share these lists.
const Names kAdfurikunBanner{"loadBannerAd"};
const Names kNendBanner{"NendModule::createNADViewBottom"};

const std::vector<Operation>& operations() {
    // Built once, on the first call from a test. An empty Names means that the operation must
    // record nothing on that network.
    static const std::vector<Operation> table{
        {"loadBanner",
         [] { AdManager::loadBanner(); },
         {Names{}, kAdfurikunBanner, kNendBanner, kAdfurikunBanner, kAdfurikunBanner, kAdfurikunBanner}},
        {"loadBanner(position)",
         [] { AdManager::loadBanner(kPosition); },
         {Names{}, kAdfurikunBanner, kNendBanner, kAdfurikunBanner, kAdfurikunBanner, kAdfurikunBanner}},
        {"showBanner",
         [] { AdManager::showBanner(); },
         {Names{},
          {"showBannerAd"},
          {"NendModule::showNADView"},
          {"showBannerAd"},
          {"showBannerAd"},
          {"showBannerAd"}}},
        {"hideBanner",
         [] { AdManager::hideBanner(); },
         {Names{},
          {"hideBannerAd"},
          {"NendModule::hideNADView"},
          {"hideBannerAd"},
          {"hideBannerAd"},
          {"hideBannerAd"}}},
        {"loadRectangle(position)",
         [] { AdManager::loadRectangle(kPosition); },
         {Names{},
          {"loadRectangle"},
          {"NendModule::createNADView"},
          {"loadRectangle"},
          {"loadRectangle"},
          {"loadRectangle"}}},
        {"loadRectangle()", [] { AdManager::loadRectangle(); }, {Names{}, Names{}, Names{}, Names{}, Names{}, Names{}}},
        {"showRectangle",
         [] { AdManager::showRectangle(); },
         {Names{},
          {"showRectangle"},
          {"NendModule::showNADView"},
          {"showRectangle"},
          {"showRectangle"},
          {"showRectangle"}}},
        {"hideRectangle",
         [] { AdManager::hideRectangle(); },
         {Names{},
          {"hideRectangle"},
          {"NendModule::hideNADView"},
          {"hideRectangle"},
          {"hideRectangle"},
          {"hideRectangle"}}},
        // With no setting there are no interstitial entries, so nothing is preloaded.
        {"loadInterstitialAd",
         [] { AdManager::loadInterstitialAd(); },
         {Names{},
          {"loadIntersAd"},
          {"NendInterstitialModule::createNADInterstitial"},
          {"loadIntersAd"},
          {"loadIntersAd"},
          Names{}}},
        {"showInterstitialAd",
         [] { AdManager::showInterstitialAd(0); },
         {Names{},
          {"showIntersAd"},
          {"NendInterstitialModule::showNADInterstitialView"},
          {"showIntersAd"},
          {"showIntersAd"},
          {"showIntersAd"}}},
        // Network 5 is no video network: it takes the default UnityAds route.
        {"canShowVideo",
         [] { (void)AdManager::canShowVideo(); },
         {Names{},
          {"ADFMovieReward::isPrepared"},
          {"canShowVideo"},
          {"canShowVideo"},
          {"canShowVideo"},
          {"canShowVideo"}}},
        {"showVideo",
         [] { AdManager::showVideo(); },
         {Names{}, {"ADFMovieReward::play"}, {"showVideo"}, {"showVideo"}, {"showVideo"}, {"showVideo"}}},
        {"getNativeAd",
         [] { AdManager::getNativeAd(); },
         {Names{"getNativeAd"}, {"getNativeAd"}, {"getNativeAd"}, {"getNativeAd"}, {"getNativeAd"}, {"getNativeAd"}}},
        {"clickNativeAd",
         [] { AdManager::clickNativeAd(); },
         {Names{"clickNativeAd"},
          {"clickNativeAd"},
          {"clickNativeAd"},
          {"clickNativeAd"},
          {"clickNativeAd"},
          {"clickNativeAd"}}},
        {"loadNativeAd", [] { AdManager::loadNativeAd(); }, {Names{}, Names{}, Names{}, Names{}, Names{}, Names{}}},
    };
    return table;
}

class AdManagerTest : public bridges_test::BridgeTest {};

TEST_F(AdManagerTest, RoutesEveryOperationByNetwork) {
    for (std::size_t column = 0; column < kNetworks.size(); ++column) {
        const int network = kNetworks[column];
        for (const Operation& operation : operations()) {
            // A stored answer replaces only the types it holds, so the setting is emptied for each
            // case. Without this the last column would still see the network of the column before
            // it and not a missing setting.
            Lumbra::clear();
            // For the last column the store stays empty.
            if (network != kNoSetting) Lumbra::setJsonData(answerNaming(network));
            BridgeRecord::clear();
            // A showVideo case can leave a video playing, and canShowVideo or showVideo in a later
            // case must not depend on it.
            StandInVideo::instance().abandon();

            operation.call();

            // The whole list is compared, so an extra call fails as much as a missing one. For
            // network 0 only getNativeAd and clickNativeAd record a call, as neither depends on
            // the network.
            EXPECT_EQ(BridgeRecord::names(), operation.expected[column])
                << operation.name << " with network " << network;
        }
    }
}

TEST_F(AdManagerTest, NoVideoNetworkMeansNoVideo) {
    Lumbra::setJsonData(answerNaming(AdManager::kNetworkNone));
    EXPECT_FALSE(AdManager::canShowVideo());
    // Called although canShowVideo said no, since showVideo has to refuse by itself.
    AdManager::showVideo();
    EXPECT_FALSE(StandInVideo::instance().isPlaying());
}

TEST_F(AdManagerTest, AdfurikunVideoAsksTheKitWithTheVideoAppId) {
    setServices({{"MIVANE_VIDEO_APP_ID", "0123456789abcdef01234567"}});
    Lumbra::setJsonData(answerNaming(AdManager::kNetworkAdfurikun));
    // The network is chosen and the id is set, but the kit has prepared nothing for that id yet.
    EXPECT_FALSE(AdManager::canShowVideo());

    Adfurikun::ADFMovieReward::initialize(AdManager::getVideoAppId().c_str());
    // Drops the record of the earlier question and of initialize, so that exactly two calls remain
    // to compare.
    BridgeRecord::clear();
    EXPECT_TRUE(AdManager::canShowVideo());
    AdManager::showVideo();

    const std::vector<BridgeCall> expected{{"ADFMovieReward::isPrepared", {"0123456789abcdef01234567"}},
                                           {"ADFMovieReward::play", {"0123456789abcdef01234567"}}};
    EXPECT_EQ(BridgeRecord::calls(), expected);
    EXPECT_TRUE(StandInVideo::instance().isPlaying());
}

TEST_F(AdManagerTest, BannerOffLeavesTheRectangleOnItsOwnNetwork) {
    // Entry 0 turns the banner off and entry 1 gives the rectangle to network 5. The three banner
    // calls must record nothing, so two calls remain out of five.
    Lumbra::setJsonData(nlohmann::json::parse(
        R"({"status":200,"1":[{"ad_network_id":"0","frequency":"0"},{"ad_network_id":"5","frequency":"0"}]})"));
    AdManager::loadBanner();
    AdManager::showBanner();
    AdManager::hideBanner();
    AdManager::loadRectangle(kPosition);
    AdManager::showRectangle();
    EXPECT_EQ(BridgeRecord::names(), (Names{"NendModule::createNADView", "NendModule::showNADView"}));
}

TEST_F(AdManagerTest, InterstitialsLoadEachEntryOnItsNetworkInOrder) {
    // Three entries give two calls: network 1 loads through loadIntersAd, network 5 through Nend,
    // and network 0 is skipped. The calls keep the order of the entries.
    Lumbra::setJsonData(nlohmann::json::parse(R"({"status":200,"3":[
        {"ad_network_id":"1","frequency":"30"},{"ad_network_id":"5","frequency":"0"},
        {"ad_network_id":"0","frequency":"0"}]})"));
    AdManager::loadInterstitialAd();
    EXPECT_EQ(BridgeRecord::names(), (Names{"loadIntersAd", "NendInterstitialModule::createNADInterstitial"}));
}

// A broken answer with thousands of entries loads no more interstitials than a real one could name,
// and says so.
TEST_F(AdManagerTest, AnAnswerWithThousandsOfInterstitialEntriesLoadsOnlyTheFirst) {
    constexpr int kEntries = 27000;
    constexpr std::size_t kMostLoads = 8;
    nlohmann::json answer = {{"status", 200}, {"3", nlohmann::json::array()}};
    for (int i = 0; i < kEntries; ++i) answer["3"].push_back({{"ad_network_id", "1"}, {"frequency", "30"}});
    Lumbra::setJsonData(answer);
    engine::testing::LogRecorder log;

    AdManager::loadInterstitialAd();

    // Eight equal names are expected for 27,000 entries. The warning has to give the full number,
    // not the eight that were loaded.
    EXPECT_EQ(BridgeRecord::names(), Names(kMostLoads, "loadIntersAd"));
    EXPECT_TRUE(log.contains("27000 interstitial entries", engine::LogLevel::Warning));
}

TEST_F(AdManagerTest, NendGetsItsKeysAndSpotIdsFromTheSettingsAndNeverShowsTheKey) {
    // Forty equal letters do not turn up in a log line by chance, so a hit below means that the
    // key itself was written.
    const std::string bannerKey(40, 'a');
    const std::string rectangleKey(40, 'b');
    setServices({{"MIVANE_NEND_BANNER_API_KEY", bannerKey},
                 {"MIVANE_NEND_BANNER_SPOT_ID", "111111"},
                 {"MIVANE_NEND_RECTANGLE_API_KEY", rectangleKey},
                 {"MIVANE_NEND_RECTANGLE_SPOT_ID", "222222"}});
    Lumbra::setJsonData(answerNaming(AdManager::kNetworkNend));
    engine::testing::LogRecorder log;

    AdManager::loadBanner();
    AdManager::loadRectangle(kPosition);
    AdManager::hideRectangle();

    // The record holds a placeholder in place of each key, while the spot ids stay readable.
    // Positions are compared as std::to_string prints them, so 20 is "20.000000". hideNADView
    // takes just the spot id, which tells the rectangle from the banner.
    const std::vector<BridgeCall> expected{
        {"NendModule::createNADViewBottom", {BridgeRecord::kRedacted, "111111", "true"}},
        {"NendModule::createNADView",
         {BridgeRecord::kRedacted, "222222", std::to_string(kPosition.x), std::to_string(kPosition.y), "true"}},
        {"NendModule::hideNADView", {"222222"}},
    };
    EXPECT_EQ(BridgeRecord::calls(), expected);
    // The record hides the keys, but the log is a separate way out, so each of its lines is
    // searched for both.
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(bannerKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(rectangleKey), std::string::npos) << line.text;
    }
}

}  // namespace
