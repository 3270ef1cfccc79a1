/*
 * Runs the countdown and close state of a single shared video. play() stores the handlers and
 * fills the countdown, advance() drains it and reports the end, and close() reports the closing
 * and frees the instance for the next play(). Reaching 0 does not end playing: the video stays
 * busy until close() or abandon().
 */
#include "bridges/StandInVideo.h"

#include <cmath>
#include <utility>

#include "bridges/StandInVideoOverlay.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "StandInVideo";

}  // namespace

StandInVideo& StandInVideo::instance() {
    static StandInVideo video;
    return video;
}

bool StandInVideo::play(Handlers handlers) {
    if (playing_) {
        engine::Log::warning(kTag, "a stand-in video is already playing; the new one is not started");
        return false;
    }
    handlers_ = std::move(handlers);
    remaining_ = static_cast<float>(kCountdownSeconds);
    playing_ = true;
    engine::Log::info(kTag, "stand-in video started (%d s)", kCountdownSeconds);
    StandInVideoOverlay::present();
    return true;
}

void StandInVideo::advance(float seconds) {
    // Ignoring calls at 0 keeps the finished handler from running a second time.
    if (!playing_ || remaining_ <= 0.f) return;
    remaining_ -= seconds;
    if (remaining_ > 0.f) return;
    remaining_ = 0.f;
    engine::Log::info(kTag, "stand-in video played to its end");
    if (handlers_.finished) handlers_.finished();
}

void StandInVideo::close() {
    if (!canClose()) return;
    // The handler may start the next video, so the state is cleared before it runs.
    Handlers handlers = std::exchange(handlers_, {});
    playing_ = false;
    engine::Log::info(kTag, "stand-in video closed");
    if (handlers.closed) handlers.closed();
}

void StandInVideo::abandon() {
    handlers_ = {};
    playing_ = false;
    remaining_ = 0.f;
}

// Rounding up shows 5 at 4.2 seconds left, and 0 only once the countdown is over.
int StandInVideo::secondsLeft() const { return playing_ ? static_cast<int>(std::ceil(remaining_)) : 0; }
