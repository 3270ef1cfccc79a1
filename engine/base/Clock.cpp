/*
 * Hands out the installed clock, or a static system clock while the slot is empty. Installing
 * swaps the slot and gives the previous clock to the caller, who can put it back later; references
 * from current() do not keep a clock alive.
 */
#include "engine/base/Clock.h"

#include <ctime>

namespace engine {
namespace {

std::unique_ptr<Clock>& installedClock() {
    static std::unique_ptr<Clock> clock;
    return clock;
}

}  // namespace

Clock& Clock::current() {
    static SystemClock systemClock;
    Clock* installed = installedClock().get();
    return installed ? *installed : systemClock;
}

std::unique_ptr<Clock> Clock::install(std::unique_ptr<Clock> clock) {
    installedClock().swap(clock);
    return clock;
}

std::int64_t SystemClock::now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalDate SystemClock::localDate(std::int64_t epochSeconds) const {
    constexpr int kTmYearBase = 1900;
    const std::time_t time = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    // A failed conversion yields LocalDate's default values.
    if (!localtime_r(&time, &local)) return {};
    return {local.tm_year + kTmYearBase, local.tm_yday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine
