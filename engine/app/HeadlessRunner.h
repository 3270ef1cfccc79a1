#pragma once
// Runs frames without a window: a virtual clock advances by a fixed frame step (1/60 s unless set)
// per frame. advance() runs as many whole frames as fit in the time given, carrying the remainder to
// the next call, so advance(seconds(1)) is exactly 60 frames. While the frame loop is stopped the
// virtual time still passes but no frame runs. Each frame ends when the writer thread has written the
// files it handed over (unlike the desktop runner, which never waits for the disk).

#include <cstdint>
#include <functional>

#include "engine/app/Runner.h"

namespace engine {

class HeadlessRunner : public Runner {
public:
    explicit HeadlessRunner(std::unique_ptr<RenderContext> context = nullptr);

    void setFrameStep(Duration step) { frameStep_ = step; }
    [[nodiscard]] Duration frameStep() const { return frameStep_; }

    // Returns the number of frames that ran.
    int advance(Duration time);
    int frames(int count);
    [[nodiscard]] Duration virtualTime() const { return virtualTime_; }
    // Called each time the virtual time moves by one frame step, before that frame (also while the
    // frame loop is stopped); the test kit moves its wall clock with it.
    void setTimeObserver(std::function<void(Duration step)> observer) { timeObserver_ = std::move(observer); }

private:
    Duration frameStep_;
    Duration virtualTime_;
    Duration carried_;
    std::function<void(Duration)> timeObserver_;
};

}  // namespace engine
