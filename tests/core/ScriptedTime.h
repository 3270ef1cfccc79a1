/*
 * Replaces the engine's process-wide clock and random source with values the test controls. A
 * scoped holder owns the plain data, installs an object that refers to it, keeps the source that
 * was there before and puts it back in its destructor. Changes made through the holder are seen at
 * once, without a new install. Because the installed object points into its holder, holders cannot
 * be copied, and nested ones must end in reverse order.
 */
#pragma once
// Test helpers: a clock set to a chosen local day and hour, and a random source that returns a
// script of lrand48 values; each installs itself for its own life.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Rand48.h"

namespace test {

class FixedDayClock final : public engine::Clock {
public:
    // Stays the same when the day or hour is moved, so code comparing time stamps sees no time
    // pass.
    static constexpr std::int64_t kNow = 1700000000;
    FixedDayClock(int& dayOfYear, int& hour) : dayOfYear_(dayOfYear), hour_(hour) {}
    [[nodiscard]] std::int64_t now() const override { return kNow; }
    // Ignores the time asked for: the year is fixed at 2024, minutes and seconds at 0.
    [[nodiscard]] engine::LocalDate localDate(std::int64_t) const override {
        return {2024, dayOfYear_, hour_, 0, 0};
    }

private:
    int& dayOfYear_;
    int& hour_;
};

// The test moves the calendar through day() and hour().
class ScopedDayClock {
public:
    ScopedDayClock(int dayOfYear, int hour) : dayOfYear_(dayOfYear), hour_(hour) {
        previous_ = engine::Clock::install(std::make_unique<FixedDayClock>(dayOfYear_, hour_));
    }
    ~ScopedDayClock() { engine::Clock::install(std::move(previous_)); }
    ScopedDayClock(const ScopedDayClock&) = delete;
    ScopedDayClock& operator=(const ScopedDayClock&) = delete;

    void set(int dayOfYear, int hour) {
        dayOfYear_ = dayOfYear;
        hour_ = hour;
    }

private:
    int dayOfYear_;
    int hour_;
    std::unique_ptr<engine::Clock> previous_;
};

struct RandomScript {
    std::vector<std::int64_t> seeds;
    std::deque<std::int64_t> ints;
};

class ScriptedRandom final : public engine::RandomSource {
public:
    explicit ScriptedRandom(RandomScript& script) : script_(script) {}
    // Seeds are recorded in call order and do not affect the scripted values.
    void seed(std::int64_t seedValue) override { script_.seeds.push_back(seedValue); }
    std::int64_t nextInt() override {
        // A used-up script goes on with 0 instead of failing.
        if (script_.ints.empty()) return 0;
        const std::int64_t value = script_.ints.front();
        script_.ints.pop_front();
        return value;
    }
    // Takes one value from the same queue as nextInt(), so mixed calls share one order; 1073741824
    // gives 0.5.
    double nextDouble() override { return static_cast<double>(nextInt()) / kRange; }

private:
    static constexpr double kRange = 2147483648.0;
    RandomScript& script_;
};

class ScopedRandomScript {
public:
    explicit ScopedRandomScript(std::vector<std::int64_t> ints) {
        script_.ints.assign(ints.begin(), ints.end());
        previous_ = engine::Rand48::install(std::make_unique<ScriptedRandom>(script_));
    }
    ~ScopedRandomScript() { engine::Rand48::install(std::move(previous_)); }
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

    [[nodiscard]] const RandomScript& script() const { return script_; }

private:
    RandomScript script_;
    std::unique_ptr<engine::RandomSource> previous_;
};

}  // namespace test
