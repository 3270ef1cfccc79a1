// The limiter on the stream of a float mix: a burst of seven overlapping full-scale heart taps stays
// under full scale (before, 133 samples of such a burst were clipped), quiet sound passes untouched,
// and the level comes back once the burst is over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kTaps = 7;
// A tap every 40 ms, each a 0.2 s full-scale tone: the taps overlap five deep.
constexpr double kTapGap = 0.04;
constexpr double kTapLength = 0.2;
constexpr double kToneHz = 880.0;
constexpr float kRounding = 1e-6f;

// The float mix of the taps, as the mixer sums them: no ceiling.
std::vector<float> sevenTaps() {
    const auto frames = static_cast<std::size_t>((kTapGap * (kTaps - 1) + kTapLength + 0.2) * kRate);
    std::vector<float> mix(frames * kChannels, 0.f);
    for (int tap = 0; tap < kTaps; ++tap) {
        const auto start = static_cast<std::size_t>(tap * kTapGap * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(kTapLength * kRate); ++i) {
            // The same tone, in step: the taps add up instead of cancelling out.
            const double at = static_cast<double>(start + i) / kRate;
            const auto value = static_cast<float>(std::sin(2.0 * std::numbers::pi * kToneHz * at));
            for (int c = 0; c < kChannels; ++c) mix[(start + i) * kChannels + c] += value;
        }
    }
    return mix;
}

TEST(LimiterTest, SevenQuickHeartTapsStayUnderFullScale) {
    std::vector<float> mix = sevenTaps();
    ASSERT_GT(*std::max_element(mix.begin(), mix.end()), 4.f) << "the taps overlap";
    Limiter limiter(kRate);
    limiter.process(mix, kChannels);
    const auto atFullScale = std::count_if(mix.begin(), mix.end(), [](float s) { return std::fabs(s) >= 1.f; });
    EXPECT_EQ(atFullScale, 0);
    for (const float sample : mix) ASSERT_LE(std::fabs(sample), Limiter::kCeiling + kRounding);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.f) << "the level is back after the burst";
}

TEST(LimiterTest, SoundUnderTheCeilingPassesUntouched) {
    std::vector<float> quiet(kRate / 10 * kChannels);
    for (std::size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.5f * static_cast<float>(std::sin(0.01 * i));
    const std::vector<float> before = quiet;
    Limiter limiter(kRate);
    limiter.process(quiet, kChannels);
    EXPECT_EQ(quiet, before);
}

}  // namespace
}  // namespace engine
