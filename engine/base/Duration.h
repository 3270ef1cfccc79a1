/*
 * Wraps a double count of seconds whose converting constructor is private, so a plain number gets
 * in only through seconds() or milliseconds().
 */
#pragma once
// A span of time for the scheduler, actions and clocks, so that intervals are never bare floats.

#include <compare>

namespace engine {

class Duration {
public:
    constexpr Duration() = default;
    [[nodiscard]] constexpr double asSeconds() const { return seconds_; }
    [[nodiscard]] constexpr float asFloat() const { return static_cast<float>(seconds_); }

    constexpr Duration operator+(Duration o) const { return Duration(seconds_ + o.seconds_); }
    // The result may be negative: seconds(1) - seconds(3) is -2 seconds.
    constexpr Duration operator-(Duration o) const { return Duration(seconds_ - o.seconds_); }
    constexpr Duration operator*(double k) const { return Duration(seconds_ * k); }
    constexpr Duration& operator+=(Duration o) {
        seconds_ += o.seconds_;
        return *this;
    }
    constexpr Duration& operator-=(Duration o) {
        seconds_ -= o.seconds_;
        return *this;
    }
    constexpr auto operator<=>(const Duration&) const = default;

    friend constexpr Duration seconds(double s);

private:
    // Being explicit and private, it stops a bare number from being added to or compared with a
    // Duration.
    constexpr explicit Duration(double s) : seconds_(s) {}
    double seconds_ = 0.0;
};

constexpr Duration seconds(double s) { return Duration(s); }
// 250 ms is stored as 0.25.
constexpr Duration milliseconds(double ms) { return seconds(ms / 1000.0); }

}  // namespace engine
