#pragma once
// Wall-clock time in whole seconds and the local calendar, as a replaceable process service:
// the game asks Clock::current(), tests install a scripted clock.

#include <cstdint>
#include <memory>

namespace engine {

struct LocalDate {
    int year = 1970;
    int dayOfYear = 0;  // 0..365, like tm_yday
    int hour = 0;       // 0..23
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch, like time(nullptr).
    [[nodiscard]] virtual std::int64_t now() const = 0;
    // The local calendar at a given epoch time.
    [[nodiscard]] virtual LocalDate localDate(std::int64_t epochSeconds) const = 0;
    [[nodiscard]] LocalDate today() const { return localDate(now()); }

    static Clock& current();
    // Installs a clock (null restores the system clock) and returns the previous one.
    static std::unique_ptr<Clock> install(std::unique_ptr<Clock> clock);
};

// The system clock and the C library's local time.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::int64_t now() const override;
    [[nodiscard]] LocalDate localDate(std::int64_t epochSeconds) const override;
};

}  // namespace engine
