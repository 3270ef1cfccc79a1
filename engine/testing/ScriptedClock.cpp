#include "engine/testing/ScriptedClock.h"

#include <cmath>
#include <ctime>

namespace engine::testing {

// Floor rounds down before the epoch as well: -0.5 gives -1, where a plain cast would give 0.
std::int64_t ScriptedClock::now() const { return static_cast<std::int64_t>(std::floor(seconds_)); }

LocalDate ScriptedClock::localDate(std::int64_t epochSeconds) const {
    // Shifting first lets the UTC conversion yield local fields; the day of the year counts from
    // 0.
    const std::time_t shifted =
        static_cast<std::time_t>(epochSeconds + static_cast<std::int64_t>(utcOffset_.asSeconds()));
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    constexpr int kTmYearBase = 1900;
    return {parts.tm_year + kTmYearBase, parts.tm_yday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace engine::testing
