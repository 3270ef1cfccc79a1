#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int framesPerSecond)
    : releasePerFrame_(static_cast<float>(1.0 / (kReleaseSeconds * std::max(framesPerSecond, 1)))) {}

void Limiter::process(std::span<float> samples, int channels) {
    const auto step = static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t frame = 0; frame + step <= samples.size(); frame += step) {
        float peak = 0.f;
        for (std::size_t c = 0; c < step; ++c) peak = std::max(peak, std::fabs(samples[frame + c]));
        // The most gain this frame allows; the gain falls to it at once and climbs back slowly.
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.f;
        gain_ = allowed < gain_ ? allowed : std::min(allowed, gain_ + releasePerFrame_);
        if (gain_ < 1.f) {
            for (std::size_t c = 0; c < step; ++c) samples[frame + c] *= gain_;
        }
    }
}

}  // namespace engine
