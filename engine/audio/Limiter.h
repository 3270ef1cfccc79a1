#pragma once
// Keeps the mixed sound under full scale. Effects are mixed in floating point with no ceiling, so a
// burst of them (seven quick heart taps) may sum past full scale; the limiter turns the stream down
// at once where it would pass its ceiling and lets the gain come back over kReleaseSeconds, so a loud
// moment is quieter instead of clipped, and sound under the ceiling passes untouched. It runs on the
// audio thread and allocates nothing.

#include <span>

namespace engine {

class Limiter {
public:
    // A hair under full scale, so the conversion to the device's integers never clips.
    static constexpr float kCeiling = 0.98f;
    static constexpr double kReleaseSeconds = 0.05;

    explicit Limiter(int framesPerSecond);

    // Interleaved frames of `channels` samples, in place.
    void process(std::span<float> samples, int channels);
    [[nodiscard]] float gain() const { return gain_; }

private:
    float releasePerFrame_;
    float gain_ = 1.f;
};

}  // namespace engine
