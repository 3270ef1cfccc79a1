// The delegate's real-time catch-up and its local notifications.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "engine/testing/LogRecorder.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"

namespace {

using engine::DataMap;
using engine::DataValue;

// 1,800,000,000 is already a multiple of 60, so the subtraction leaves it unchanged. It lies below
// INT_MAX, which lets a test further down store a time near it as a 32-bit int without loss.
constexpr std::int64_t kNow = 1'800'000'000 - 1'800'000'000 % 60;
constexpr std::int64_t kHour = 3600;

// Gives one string per recorded call of that name, in recorded order, its arguments joined by "|".
// A call without arguments still adds an empty string, so an empty result means there was no such
// call. An empty first argument leaves no trace, since the separator needs some text before it.
std::vector<std::string> callsNamed(const std::string& name) {
    std::vector<std::string> found;
    for (const BridgeCall& call : BridgeRecord::calls()) {
        if (call.name == name) {
            std::string joined;
            for (const std::string& arg : call.args) {
                joined += (joined.empty() ? "" : "|") + arg;
            }
            found.push_back(joined);
        }
    }
    return found;
}

const std::vector<std::string> kAllCancels = {"0", "1", "2", "3"};

void setAll(engine::SettingsStore& store, const DataMap& values) {
    for (const auto& [key, value] : values) {
        if (value.isBool()) {
            store.setBool(key, value.asBool());
        } else {
            store.setInt(key, value.asInt());
        }
    }
}

using CatchUpExtremesTest = coretest::CoreTest;

struct CatchUpCase {
    const char* name;
    bool firstLaunchDone;
    // Nothing: no "backgroundTime" stored at all.
    std::optional<std::int64_t> backgroundTime;
    DataMap before;
    // Just the keys listed here are compared. A missing key reads 0, so an expected 0 does not
    // tell a stored zero from an absent key.
    DataMap after;
};

class CatchUpTest : public coretest::CoreTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUpTest, ReplaysTheSecondsAwayAndCancelsEveryNotification) {
    const CatchUpCase& c = GetParam();
    app().clock().set(kNow);
    store().setBool("tutorialWakeUp", c.firstLaunchDone);
    if (c.backgroundTime) {
        store().setInt64("backgroundTime", *c.backgroundTime);
    }
    setAll(store(), c.before);

    AppDelegate delegate;
    delegate.timerCalculation();

    for (const auto& [key, expected] : c.after) {
        EXPECT_EQ(store().getInt(key, 0), expected.asInt()) << key;
    }
    EXPECT_EQ(callsNamed("cancelLocalNotification"), kAllCancels);
    EXPECT_TRUE(callsNamed("showLocalNotification").empty());
}

// Ten seconds away turn 25 into 15 and 4 into 0, not -6: a wait stops at zero. The -99 and 0
// entries must come out unchanged.
const DataMap kWaits = {{"limeReturnTimeDuzave", 25},
                        {"limeReturnTimeMisaki", 4},
                        {"limeReturnTimeItsuki", -99},
                        {"limeReturnTimeMayu", 0}};
const DataMap kLongWait = {{"limeReturnTimeDuzave", 1000}};
const DataMap kLongWaitAfter500 = {{"limeReturnTimeDuzave", 500}};
// With 50 seconds away the first heart comes after 7 seconds and the next ones 20 apart, at 27 and
// 47. That makes 3 + 3 = 6 hearts, and the 3 seconds left over bring the new countdown from 20 to
// 17.
const DataMap kHeartsMidway = {{"heartGaugeRecoveryTime", 7}, {"heartGaugeNum", 3}, {"nowHeartLimit", 8}};
// At the limit the countdown does not run on: one second away puts it at 20 and leaves the hearts
// at 8.
const DataMap kFullGauge = {{"heartGaugeRecoveryTime", 0}, {"heartGaugeNum", 8}, {"nowHeartLimit", 8}};

// An absence counts as 500 seconds when it is longer, when no time is stored and when the stored
// time lies ahead of the clock. In the row with 6 hearts, the seventh comes after 1 second and the
// eighth after 21; the other 79 seconds add nothing and the countdown rests at 20. A background
// time of INT_MIN makes the difference 3,947,483,648, too big for a signed 32-bit int, and must
// still end at the 500.
INSTANTIATE_TEST_SUITE_P(
    Table, CatchUpTest,
    ::testing::Values(
        CatchUpCase{"Away10s",
                    true,
                    kNow - 10,
                    kWaits,
                    {{"limeReturnTimeDuzave", 15},
                     {"limeReturnTimeMisaki", 0},
                     {"limeReturnTimeItsuki", -99},
                     {"limeReturnTimeMayu", 0}}},
        CatchUpCase{"Away600sCountsAs500", true, kNow - 600, kLongWait, kLongWaitAfter500},
        CatchUpCase{"ClockSetBackCountsAs500", true, kNow + kHour, kLongWait, kLongWaitAfter500},
        CatchUpCase{"NoBackgroundTimeCountsAs500", true, std::nullopt, kLongWait, kLongWaitAfter500},
        CatchUpCase{"NotAwayChangesNothing", true, kNow, kWaits, kWaits},
        CatchUpCase{"HeartsAfter7And27And47Seconds",
                    true,
                    kNow - 50,
                    kHeartsMidway,
                    {{"heartGaugeNum", 6}, {"heartGaugeRecoveryTime", 17}}},
        CatchUpCase{"FullGaugeStaysFullWithTwentySeconds",
                    true,
                    kNow - 1,
                    kFullGauge,
                    {{"heartGaugeNum", 8}, {"heartGaugeRecoveryTime", 20}}},
        CatchUpCase{"GaugeFillingStopsTheHeartSteps",
                    true,
                    kNow - 100,
                    {{"heartGaugeRecoveryTime", 1}, {"heartGaugeNum", 6}, {"nowHeartLimit", 8}},
                    {{"heartGaugeNum", 8}, {"heartGaugeRecoveryTime", 20}}},
        CatchUpCase{
            "BeforeTheFirstLaunchOnlyCancels",
            false,
            kNow - 10,
            {{"limeReturnTimeDuzave", 25}, {"heartGaugeRecoveryTime", 7}, {"heartGaugeNum", 3}, {"nowHeartLimit", 8}},
            {{"limeReturnTimeDuzave", 25}, {"heartGaugeRecoveryTime", 7}, {"heartGaugeNum", 3}}},
        // A damaged store may hold any integer: the catch-up's arithmetic saturates instead of overflowing.
        CatchUpCase{"RecoveryTimeAtIntMinRecoversAHeart",
                    true,
                    kNow - 1,
                    {{"heartGaugeRecoveryTime", INT_MIN}, {"heartGaugeNum", 3}, {"nowHeartLimit", 8}},
                    {{"heartGaugeNum", 4}, {"heartGaugeRecoveryTime", 20}}},
        CatchUpCase{"HeartsAtIntMaxAreSetToTheLimit",
                    true,
                    kNow - 1,
                    {{"heartGaugeRecoveryTime", 0}, {"heartGaugeNum", INT_MAX}, {"nowHeartLimit", 8}},
                    {{"heartGaugeNum", 8}, {"heartGaugeRecoveryTime", 20}}},
        CatchUpCase{"CountdownAtIntMaxFallsByTheSecondsAway",
                    true,
                    kNow - 10,
                    {{"limeReturnTimeDuzave", INT_MAX}, {"heartGaugeRecoveryTime", INT_MAX}},
                    {{"limeReturnTimeDuzave", INT_MAX - 10}, {"heartGaugeRecoveryTime", INT_MAX - 10}}},
        CatchUpCase{"BackgroundTimeAtIntMinCountsAs500", true, INT_MIN, kLongWait, kLongWaitAfter500}),
    testnames::ByName());

// After January 2038 the time in seconds no longer fits 32 bits: it is stored and read on 64.
TEST_F(CatchUpExtremesTest, AReturnAfter2038ReplaysOnlyTheSecondsAway) {
    // Above 2,147,483,647: squeezed into a signed 32-bit int it would read -2,094,967,296.
    constexpr std::int64_t kAfter2038 = 2'200'000'000;
    store().setBool("tutorialWakeUp", true);
    store().setInt("limeReturnTimeDuzave", 25);
    app().clock().set(kAfter2038);
    AppDelegate delegate;
    delegate.onEnterBackground();
    // Going through the file shows that the 64-bit value was written out, not merely kept in
    // memory; the return below then works from what was read back.
    reopenStore();
    EXPECT_EQ(store().getInt64("backgroundTime", 0), kAfter2038);

    app().clock().set(kAfter2038 + 10);
    delegate.onEnterForeground();

    EXPECT_EQ(store().getInt("limeReturnTimeDuzave", 0), 15);
}

// A time stored by an older build (a 32-bit integer) still reads.
TEST_F(CatchUpExtremesTest, AnOldThirtyTwoBitTimeStillReads) {
    store().setBool("tutorialWakeUp", true);
    store().setInt("limeReturnTimeDuzave", 25);
    // setInt instead of setInt64 gives the time its 32-bit form; 1,799,999,990 fits, so the cast
    // loses nothing.
    store().setInt("backgroundTime", static_cast<int>(kNow - 10));
    app().clock().set(kNow);

    AppDelegate delegate;
    delegate.timerCalculation();

    EXPECT_EQ(store().getInt("limeReturnTimeDuzave", 0), 15);
}

// The first launch has no time in background: no line claims decades away.
TEST_F(CatchUpExtremesTest, TheFirstLaunchLogsNoTimeInBackground) {
    app().clock().set(kNow);
    engine::testing::LogRecorder log;

    AppDelegate delegate;
    delegate.timerCalculation();

    EXPECT_FALSE(log.contains("バックグラウンドにいってた時間", engine::LogLevel::Debug));
    EXPECT_TRUE(log.contains("no time in background yet", engine::LogLevel::Debug));
}

// Heroine setup for the notification table: unlocked, phase, wait.
struct HeroineState {
    bool unlocked;
    int phase;
    // Becomes the notification's delay; zero or a negative value schedules nothing.
    int wait;
};

struct NotificationCase {
    const char* name;
    bool firstLaunchDone;
    std::optional<bool> noticeOn;  // nothing: never set (reads true)
    // The position is the heroine's id. The list may be shorter than four, which leaves the other
    // heroines unset, but not longer, because the test uses the index on an array of four names.
    std::vector<HeroineState> heroines;
    // Message, delay and heroine id, joined as callsNamed does, in the order of scheduling.
    std::vector<std::string> shown;
};

const DataMap kDisplayNames = {{"Duzave", "ドゥザヴェ"}, {"Misaki", "みさき"}, {"Itsuki", "いつき"}, {"Mayu", "まゆ"}};

class NotificationTest : public coretest::CoreTest, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(NotificationTest, SchedulesOneNotificationPerHeroineWhoseLineArrivesMeanwhile) {
    const NotificationCase& c = GetParam();
    manager().settingMap.set("name", kDisplayNames);
    store().setBool("tutorialWakeUp", c.firstLaunchDone);
    if (c.noticeOn) {
        store().setBool("noticeOn", *c.noticeOn);
    }
    const char* names[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};
    for (std::size_t id = 0; id < c.heroines.size(); ++id) {
        const std::string name = names[id];
        store().setBool("characterUnlock_" + name, c.heroines[id].unlocked);
        store().setInt("limeLimePhase_" + name, c.heroines[id].phase);
        // This key has no underscore before the name, unlike the two above. With one, the value
        // would be stored under a key the delegate does not look for.
        store().setInt("limeReturnTime" + name, c.heroines[id].wait);
    }

    AppDelegate delegate;
    delegate.setLocalNotification();

    EXPECT_EQ(callsNamed("showLocalNotification"), c.shown);
}

// In the first row Itsuki and Mayu wait 50 seconds but are in phases 1 and 3, so just ids 0 and 1
// appear. In the second row each heroine fails a single condition: locked, wait 0, wait -99, phase
// 9. The last two rows use heroines who would otherwise get a notification, so the empty result
// comes from the switch alone.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationTest,
    ::testing::Values(NotificationCase{"PhasesZeroAndTwoWithAPositiveWait",
                                       true,
                                       std::nullopt,
                                       {{true, 0, 30}, {true, 2, 120}, {true, 1, 50}, {true, 3, 50}},
                                       {"ドゥザヴェからLIMEが届いています|30|0", "みさきからLIMEが届いています|120|1"}},
                      NotificationCase{"LockedOrDueHeroinesGetNone",
                                       true,
                                       true,
                                       {{false, 0, 30}, {true, 0, 0}, {true, 2, -99}, {true, 9, 10}},
                                       {}},
                      NotificationCase{"NoticeOffSchedulesNothing", true, false, {{true, 2, 120}, {true, 0, 30}}, {}},
                      NotificationCase{"BeforeTheFirstLaunchNothing", false, true, {{true, 2, 120}}, {}}),
    testnames::ByName());

using NotificationNamesTest = coretest::CoreTest;

// The fixture has emptied settingMap and nothing fills it here. The heroine is unlocked and
// waiting, as in the next test where a notification does appear, so the absent name is what holds
// it back.
TEST_F(NotificationNamesTest, WithoutTheSettingDataNoNameIsReadAndNothingIsScheduled) {
    store().setBool("tutorialWakeUp", true);
    store().setBool("characterUnlock_Duzave", true);
    store().setInt("limeReturnTimeDuzave", 30);

    AppDelegate delegate;
    delegate.setLocalNotification();

    EXPECT_TRUE(callsNamed("showLocalNotification").empty());
}

TEST_F(NotificationNamesTest, ADisplayNameIsShownAsDataNotAsAFormat) {
    // Used as a printf-style format, this name would have its "%s" replaced or would read an
    // argument nobody passed. The expected text keeps it letter for letter.
    manager().settingMap.set("name", DataMap{{"Duzave", "100%の%s"}});
    store().setBool("tutorialWakeUp", true);
    store().setBool("characterUnlock_Duzave", true);
    store().setInt("limeReturnTimeDuzave", 5);

    AppDelegate delegate;
    delegate.setLocalNotification();

    EXPECT_EQ(callsNamed("showLocalNotification"), std::vector<std::string>{"100%の%sからLIMEが届いています|5|0"});
}

using LifeCycleTest = coretest::CoreTest;

TEST_F(LifeCycleTest, BackgroundStoresTheTimeAndForegroundReplaysTheAbsence) {
    manager().settingMap.set("name", kDisplayNames);
    store().setBool("tutorialWakeUp", true);
    store().setBool("characterUnlock_Duzave", true);
    store().setInt("limeReturnTimeDuzave", 300);
    app().clock().set(kNow);
    AppDelegate delegate;

    delegate.onEnterBackground();
    EXPECT_EQ(store().getInt64("backgroundTime", 0), kNow);
    EXPECT_FALSE(app().director().isAnimating());
    EXPECT_EQ(callsNamed("showLocalNotification"), std::vector<std::string>{"ドゥザヴェからLIMEが届いています|300|0"});

    app().clock().set(kNow + 120);
    delegate.onEnterForeground();
    EXPECT_TRUE(app().director().isAnimating());
    EXPECT_EQ(store().getInt("limeReturnTimeDuzave", 0), 180);
    // The record spans both steps, so an exact match also shows that going to the background
    // cancelled nothing.
    EXPECT_EQ(callsNamed("cancelLocalNotification"), kAllCancels);
}

TEST_F(LifeCycleTest, TerminationStoresTheTimeWithoutNotifications) {
    store().setBool("tutorialWakeUp", true);
    // The same heroine and wait do schedule a notification in the background test, so the empty
    // record below is due to the termination path and not to the state.
    store().setBool("characterUnlock_Duzave", true);
    store().setInt("limeReturnTimeDuzave", 300);
    manager().settingMap.set("name", kDisplayNames);
    app().clock().set(kNow);
    AppDelegate delegate;

    delegate.onTerminate();

    EXPECT_EQ(store().getInt64("backgroundTime", 0), kNow);
    EXPECT_TRUE(callsNamed("showLocalNotification").empty());
    // No settings write may be left for later, as the process is about to end.
    EXPECT_FALSE(store().isFlushPending());
}

}  // namespace
