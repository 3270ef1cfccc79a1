/*
 * Checks that the process-wide clock can be swapped and put back, and that the system clock turns
 * epoch seconds into local calendar fields and agrees with std::time. A fixed clock stands in for
 * the swap; the calendar cases run under a guard that changes the TZ variable. The installed clock
 * and TZ both outlive a test, so whatever a test changes it also restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/Clock.h"

namespace engine {
namespace {

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::int64_t now) : now_(now) {}
    std::int64_t now() const override { return now_; }
    // The day is the epoch second modulo 366, so it reveals which time was passed in: 400 gives
    // day 34.
    LocalDate localDate(std::int64_t epochSeconds) const override {
        return {2000, static_cast<int>(epochSeconds % 366), 12, 0, 0};
    }

private:
    std::int64_t now_;
};

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ differs from an empty one, hence the optional.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(ClockTest, InstalledClockReplacesTheSystemClockUntilRemoved) {
    auto previous = Clock::install(std::make_unique<FixedClock>(400));
    EXPECT_EQ(Clock::current().now(), 400);
    EXPECT_EQ(Clock::current().today().dayOfYear, 400 % 366);
    auto mine = Clock::install(std::move(previous));
    ASSERT_NE(dynamic_cast<FixedClock*>(mine.get()), nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::current()), nullptr);
}

TEST(ClockTest, SystemClockReadsTheLocalCalendar) {
    struct Case {
        const char* zone;
        std::int64_t epoch;
        LocalDate expected;
    };
    // POSIX zone strings, so no time zone database is needed.
    const Case cases[] = {
        {"UTC0", 0, {1970, 0, 0, 0, 0}},
        {"UTC0", 1700000000, {2023, 317, 22, 13, 20}},
        {"JST-9", 1700000000, {2023, 318, 7, 13, 20}},
        {"JST-9", 1704034800, {2024, 0, 0, 0, 0}},   // new year in Tokyo
        {"UTC0", 1735603200, {2024, 365, 0, 0, 0}},  // 31 December of a leap year
    };
    const SystemClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.epoch));
        // Lives for one pass of the loop, so the old zone is back before the next case.
        const ScopedTimeZone zone(c.zone);
        const LocalDate date = clock.localDate(c.epoch);
        EXPECT_EQ(date.year, c.expected.year);
        EXPECT_EQ(date.dayOfYear, c.expected.dayOfYear);
        EXPECT_EQ(date.hour, c.expected.hour);
        EXPECT_EQ(date.minute, c.expected.minute);
        EXPECT_EQ(date.second, c.expected.second);
    }
}

TEST(ClockTest, SystemClockNowIsTheCLibraryTime) {
    // Reading the time on both sides tolerates a second that ticks over in between.
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = SystemClock().now();
    const std::int64_t after = std::time(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace engine
