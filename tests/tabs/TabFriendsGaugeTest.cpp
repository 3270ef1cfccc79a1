// The friends tab's heart gauge: its icons and countdown on the tab's own clock, the video bar's chance
// at entry, the energy drink (below, at and above the limit, none left), the video refill popup (its
// countdown, its buttons, no video ready, a grant that survives the process) and the tutorial's hidden
// drink button.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "bridges/StandInVideo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/tabs/HomeTabTestKit.h"

namespace {

using namespace hometabtest;

// The random draw at entry: at most 25 modulo 100 offers the video bar.
constexpr std::int64_t kOffersBar = 125;
// 26 modulo 100 is 26, one past the last remainder that offers the bar, while 125 leaves 25, so
// the two draws sit on either side of the limit. The draw of 125 also needs the modulo: taken as
// it stands it would be over 25.
constexpr std::int64_t kNoBar = 26;
// The stand-in refill popup's countdown runs 3 s.
constexpr double kCountdownSeconds = 3.0;

// Each test writes a gauge state, opens the tab and then moves the clock or taps. Results are read
// from the store, from the drawn icons and from the tab's timer, because the icons can trail the
// stored number until the next tick.
class TabFriendsGaugeTest : public HomeTabTest {
protected:
    TabFriendsGaugeTest() {
        firstLaunch();
        store().setBool("tutorialHowToUseHeart", true);
        store().flush();
        StandInVideo::instance().abandon();
    }
    // Some tests end while the video still plays, and the shared instance outlives the fixture.
    ~TabFriendsGaugeTest() override { StandInVideo::instance().abandon(); }

    // Call it before open(): entry acts on these values, for instance by clearing the countdown of
    // a full gauge.
    void gauge(int hearts, int limit, int countdown) {
        store().setInt("heartGaugeNum", hearts);
        store().setInt("nowHeartLimit", limit);
        store().setInt("heartGaugeRecoveryTime", countdown);
        store().flush();
    }
    // The draw is queued first because the tab takes it while it enters. The bridge record is
    // cleared last, so recorded() sees just the calls made after entry.
    TabFriends* open(std::int64_t draw = kNoBar) {
        random().queueInts({draw});
        tab_ = dynamic_cast<TabFriends*>(show<TabFriends>(Common::kSceneFriends));
        // This check is non-fatal because a fatal googletest assertion cannot stand in a function
        // that returns a value.
        EXPECT_NE(tab_, nullptr);
        BridgeRecord::clear();
        return tab_;
    }
    // Goes through the whole row of icons instead of stopping at the limit, so an icon shown past
    // the limit would raise the count too. Each visible icon adds 1, its visibility being a bool.
    int shownIcons() const {
        int shown = 0;
        for (int k = 0; k < TabFriends::kGaugeIconCount; ++k)
            shown += Common::findByName(tab_->heartGaugeNode, "heartGaugeIcon_" + std::to_string(k))->isVisible();
        return shown;
    }
    std::string countdown() const { return tab_->heartGaugeTimeText->getString(); }
    // The tab unschedules this timer once the gauge is full, so false means that no further heart
    // comes with time.
    bool ticking() const { return tab_->isScheduled(TabFriends::kHeartIconTimer); }
    bool barShown() const { return Common::findByName(tab_->heartGaugeNode, "btnMovieWatch")->isVisible(); }
    // The stored number, which can run ahead of shownIcons(): after a drink the icons follow on a
    // later tick.
    int hearts() const { return store().getInt("heartGaugeNum"); }
    // The gauge tick comes 1 s after entry and every second after; sample half a second after a tick.
    void ticks(int n) { advance(n == 0 ? 0.5 : n * 1.0); }
    // True when one call has this name and exactly these arguments in this order. Where the call
    // stands in the record does not matter.
    static bool recorded(const std::string& name, const std::vector<std::string>& args) {
        for (const BridgeCall& call : BridgeRecord::calls())
            if (call.name == name && call.args == args) return true;
        return false;
    }
    static bool recorded(const std::string& name) {
        for (const BridgeCall& call : BridgeRecord::calls())
            if (call.name == name) return true;
        return false;
    }
    // Arguments are compared by position, so the category must come first, then the action, then
    // the label.
    static std::vector<std::string> analytics(const char* action, const char* label) { return {"広告", action, label}; }

    TabFriends* tab_ = nullptr;
};

// The 6 seconds are a leftover countdown that entry must clear to 0. The draw would offer the bar,
// so it is the full gauge that keeps it hidden.
TEST_F(TabFriendsGaugeTest, FullGaugeAtEntryOffersNoBarAndRunsNoTick) {
    gauge(8, 8, 6);
    open(kOffersBar);
    EXPECT_EQ(store().getInt("heartGaugeRecoveryTime"), 0);
    EXPECT_EQ(countdown(), "00:00");
    EXPECT_FALSE(ticking());
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(tab_->heartGaugeButton->isVisible()) << "nothing to refill";
    EXPECT_EQ(shownIcons(), 8);
}

// The gauge clock from a start state: what the icons, the countdown and the clock show after n ticks.
struct ClockCase {
    const char* name;
    int hearts, limit, countdown;
    int ticks;
    // Checked against both the stored number and the drawn icons.
    int heartsAfter;
    const char* shown;
    bool stillTicking;
    bool drinkShown;
};

class TabFriendsClockTest : public TabFriendsGaugeTest, public ::testing::WithParamInterface<ClockCase> {};

// Half a second past the last tick keeps the sample away from a tick's edge: 21 ticks are read at
// 21.5 s, before the 22nd.
TEST_P(TabFriendsClockTest, TickMovesTheGaugeLikeTheBaseClock) {
    const ClockCase& c = GetParam();
    gauge(c.hearts, c.limit, c.countdown);
    open();
    advance(0.5 + c.ticks);
    EXPECT_EQ(hearts(), c.heartsAfter);
    EXPECT_EQ(shownIcons(), c.heartsAfter);
    EXPECT_EQ(countdown(), c.shown);
    EXPECT_EQ(ticking(), c.stillTicking);
    EXPECT_EQ(tab_->heartGaugeButton->isVisible(), c.drinkShown);
}

// A heart arrives when the countdown reaches 0, and the countdown restarts at 20 unless the gauge
// is now full. With 3 hearts and 1 second left, tick 1 brings the fourth heart and tick 21 the
// fifth. A start at 0 below the limit gives a heart on the first tick, 2 to 3. From 125 one tick
// leaves 124 seconds, shown as 02:04.
INSTANTIATE_TEST_SUITE_P(
    Ticks, TabFriendsClockTest,
    ::testing::Values(ClockCase{"CountsDown", 3, 8, 15, 2, 3, "00:13", true, true},
                      ClockCase{"HeartArrivesAndCountdownRestarts", 3, 8, 2, 2, 4, "00:20", true, true},
                      ClockCase{"TwentiethTickAfterAHeartBringsTheNext", 3, 8, 1, 21, 5, "00:20", true, true},
                      ClockCase{"OneBelowTheLimitFillsAndStops", 7, 8, 1, 1, 8, "00:00", false, false},
                      ClockCase{"StoppedCountdownGivesAHeartAtOnce", 2, 12, 0, 1, 3, "00:20", true, true},
                      ClockCase{"LongCountdownShowsMinutes", 0, 8, 125, 1, 0, "02:04", true, true}),
    testnames::ByName());

// The first tick takes 7 hearts to the limit of 8, and that same tick must drop the bar, its flag
// and the timer.
TEST_F(TabFriendsGaugeTest, FillingStopsTheTickAndHidesTheBar) {
    gauge(7, 8, 1);
    open(kOffersBar);
    ASSERT_TRUE(barShown()) << "25 modulo 100 offers the bar";
    advance(1.5);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(tab_->movieBarShown);
    EXPECT_FALSE(ticking());
}

// Remainders 0 to 25 offer the bar, which makes 26 of 100. The two draws check the last remainder
// that does and the first that does not.
TEST_F(TabFriendsGaugeTest, BarIsOfferedTwentySixTimesInAHundred) {
    for (const auto& [draw, offered] : {std::pair{kOffersBar, true}, std::pair{kNoBar, false}}) {
        gauge(3, 8, 10);
        open(draw);
        EXPECT_EQ(barShown(), offered) << draw;
        EXPECT_EQ(tab_->movieBarShown, offered) << draw;
        ASSERT_FALSE(random().seeds().empty()) << "the draw is seeded with the time";
    }
}

// One tick passes before the tap and takes the countdown from 9 to 8, so no heart has arrived by
// itself and the 8 hearts come from the drink alone.
TEST_F(TabFriendsGaugeTest, DrinkBelowTheLimitCostsOneAndFillsTheGauge) {
    gauge(3, 8, 9);
    store().setInt("itemEnergyDrinkNum", 2);
    store().flush();
    open();
    advance(1.0);  // the first tick shows the drink button
    ASSERT_TRUE(app().tap("Node_1/Button_1"));
    ASSERT_NE(tab_->getChildByTag(TabFriends::kPopupTag), nullptr);
    // The popup hangs its text on the layout's placeholder node, so the text is read from that
    // node's last child.
    EXPECT_EQ(
        Common::findByName(app().findNode("itemBuyPop"), "labelUseDiaNum")->getChildren().back()->getDisplayedText(),
        "所持数 2コ");
    ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 1);
    EXPECT_EQ(hearts(), 8);
    // Reading the store again from disk shows that the spent drink and the filled gauge were both
    // written out, not just held in memory.
    reopenStore();
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 1) << "on disk at the grant";
    EXPECT_EQ(store().getInt("heartGaugeNum"), 8);
    EXPECT_EQ(app().tryFindNode("itemBuyPop"), nullptr);
    engine::Node* done = app().findNode("itemBuyCompPop");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getLocalZOrder(), TabFriends::kDrinkDoneDepth);
    EXPECT_EQ(Common::findByName(done, "labelHaveItemNum")->getChildren().back()->getDisplayedText(), "所持数：1コ");
    advance(1.0);
    EXPECT_EQ(shownIcons(), 8) << "the icons follow within a second";
    EXPECT_FALSE(ticking());
    ASSERT_TRUE(app().tap("itemBuyCompPop/btnOk"));
    EXPECT_EQ(app().tryFindNode("itemBuyCompPop"), nullptr);
}

// At 11 hearts, setting the gauge to its limit of 8 would take 3 away, so the drink must be
// refused above the limit as well as at it.
TEST_F(TabFriendsGaugeTest, DrinkIsKeptAtAndAboveTheLimit) {
    for (int heartsNow : {8, 11}) {
        gauge(heartsNow, 8, 0);
        store().setInt("itemEnergyDrinkNum", 1);
        store().flush();
        open();
        // A full gauge hides the drink button; the popup is what its tap opens.
        tab_->createUseItemPop();
        ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));
        EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 1) << heartsNow;
        EXPECT_EQ(hearts(), heartsNow) << "never lowered";
        EXPECT_NE(app().tryFindNode("noticePop"), nullptr) << "体力はすでに満タンです。";
        EXPECT_EQ(app().tryFindNode("itemBuyCompPop"), nullptr);
    }
}

// The drink count stays as the first launch leaves it. The first round answers no and must leave
// the button usable; the second answers yes and changes the scene.
TEST_F(TabFriendsGaugeTest, NoDrinkLeftOffersTheItemsTab) {
    gauge(3, 8, 9);
    open();
    advance(1.0);
    ASSERT_TRUE(app().tap("Node_1/Button_1"));
    EXPECT_EQ(app().tryFindNode("itemBuyPop"), nullptr);
    ASSERT_NE(app().tryFindNode("pop_YesNo"), nullptr);
    ASSERT_TRUE(app().tap("pop_YesNo/btnNo"));
    EXPECT_EQ(app().tryFindNode("pop_YesNo"), nullptr);

    ASSERT_TRUE(app().tap("Node_1/Button_1"));
    ASSERT_TRUE(app().tap("pop_YesNo/btnYes"));
    // The scene change has to finish before its record and the current scene are read.
    app().settle();
    EXPECT_EQ(lastChange(), "TabItems directly");
    EXPECT_EQ(manager().currentScene, Common::kSceneItems);
}

// The popup's 3.1 seconds are well short of the gauge's 15, so the rise from 2 to 8 hearts can
// come only from the grant.
TEST_F(TabFriendsGaugeTest, CountdownEndStartsTheVideoAndGrantsAtOnce) {
    gauge(2, 8, 15);
    open(kOffersBar);
    ASSERT_TRUE(app().tap("btnMovieWatch"));
    ASSERT_NE(app().tryFindNode("AdmovieAnimation"), nullptr);
    EXPECT_TRUE(recorded("trackEvent", analytics("動画広告_体力回復", "ダイアログ表示")));
    advance(kCountdownSeconds + 0.1);
    EXPECT_TRUE(recorded("showVideo"));
    EXPECT_TRUE(StandInVideo::instance().isPlaying());
    EXPECT_EQ(hearts(), 8) << "granted as the video starts";
    // A video started by the countdown is reported under its own action name; one started by the
    // yes button goes without the suffix.
    EXPECT_TRUE(recorded("trackEvent", analytics("動画広告_体力回復(自動再生)", "視聴した")));
    EXPECT_EQ(app().tryFindNode("AdmovieAnimation"), nullptr);
    EXPECT_FALSE(barShown());
    // Dropping the video before the store is read again stands for a process that ends while it
    // plays.
    StandInVideo::instance().abandon();
    reopenStore();
    EXPECT_EQ(store().getInt("heartGaugeNum"), 8) << "on disk even if the video never ends";
}

TEST_F(TabFriendsGaugeTest, YesStartsTheVideoAndTheCountdownPlaysNothingMore) {
    gauge(2, 8, 15);
    open(kOffersBar);
    tab_->createAdmovieWatch();
    ASSERT_TRUE(app().tap("AdmovieAnimation/btnYes"));
    EXPECT_TRUE(recorded("trackEvent", analytics("動画広告_体力回復", "視聴した")));
    EXPECT_EQ(hearts(), 8);
    // Forgets the video that the yes button started, so a showVideo found below could come only
    // from a countdown still running.
    BridgeRecord::clear();
    advance(kCountdownSeconds + 0.1);
    EXPECT_FALSE(recorded("showVideo"));
}

// The popup closes 1 second into its countdown, and the 4 seconds that follow run well past the
// moment when it would have started a video.
TEST_F(TabFriendsGaugeTest, ClosedPopupGrantsNothingAndPlaysNoVideo) {
    gauge(2, 8, 15);
    open(kOffersBar);
    tab_->createAdmovieWatch();
    advance(1.0);
    ASSERT_TRUE(app().tap("AdmovieAnimation/btnNo"));
    EXPECT_TRUE(recorded("trackEvent", analytics("動画広告_体力回復", "閉じた")));
    advance(kCountdownSeconds + 1.0);
    EXPECT_FALSE(recorded("showVideo"));
    EXPECT_FALSE(StandInVideo::instance().isPlaying());
    EXPECT_LT(hearts(), 8);
    EXPECT_TRUE(barShown()) << "the bar stays for another try";
}

// With no video to play, yes must neither fill the gauge nor report a view, and the bar has to
// stay for a later try.
TEST_F(TabFriendsGaugeTest, NoVideoReadyGrantsNothingAndSaysSo) {
    gauge(2, 8, 15);
    open(kOffersBar);
    // The cross-promotion answer routes videos to no network.
    const nlohmann::json noNetwork = {{"ad_network_id", "0"}, {"frequency", "0"}};
    Lumbra::setJsonData({{"status", 200}, {"5", {noNetwork}}});
    tab_->createAdmovieWatch();
    ASSERT_TRUE(app().tap("AdmovieAnimation/btnYes"));
    EXPECT_EQ(hearts(), 2);
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_EQ(app().tryFindNode("AdmovieAnimation"), nullptr);
    EXPECT_TRUE(barShown());
    EXPECT_FALSE(recorded("trackEvent", analytics("動画広告_体力回復", "視聴した")));
}

// The three ticks cover the countdown, the arriving heart and the restart. The heart comes on the
// second, taking 3 to 4, and the button stays hidden through all of them.
TEST_F(TabFriendsGaugeTest, TutorialKeepsTheDrinkButtonHiddenWhileTheGaugeRecovers) {
    gauge(3, 8, 2);
    store().setBool("tutorialHowToUseHeart", false);
    store().flush();
    open();
    for (int tick = 1; tick <= 3; ++tick) {
        advance(1.0);
        EXPECT_FALSE(tab_->heartGaugeButton->isVisible()) << "tick " << tick;
    }
    EXPECT_EQ(hearts(), 4);
}

}  // namespace
