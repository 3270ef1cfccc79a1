#pragma once
// A wall clock that tests move by hand. The calendar is computed in UTC shifted by a fixed offset,
// so results never depend on the machine's time zone. HeadlessApp installs one and advances it
// with the virtual time.

#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/base/Duration.h"

namespace engine::testing {

class ScriptedClock final : public Clock {
public:
    // 2024-01-01 00:00:00 UTC: a start that keeps dates readable.
    static constexpr std::int64_t kDefaultStart = 1704067200;

    explicit ScriptedClock(std::int64_t start = kDefaultStart) : seconds_(static_cast<double>(start)) {}

    [[nodiscard]] std::int64_t now() const override;
    [[nodiscard]] LocalDate localDate(std::int64_t epochSeconds) const override;

    void set(std::int64_t epochSeconds) { seconds_ = static_cast<double>(epochSeconds); }
    // Fractions of a second add up; now() reports whole seconds.
    void advance(Duration time) { seconds_ += time.asSeconds(); }
    // The local calendar's offset from UTC.
    void setUtcOffset(Duration offset) { utcOffset_ = offset; }

private:
    double seconds_;
    Duration utcOffset_;
};

}  // namespace engine::testing
