#include "engine/app/HeadlessRunner.h"

#include "engine/io/FileWriteQueue.h"
#include "engine/scene/Scheduler.h"

namespace engine {

HeadlessRunner::HeadlessRunner(std::unique_ptr<RenderContext> context)
    : Runner(std::move(context)), frameStep_(seconds(Director::kDefaultFrameInterval)) {}

int HeadlessRunner::advance(Duration time) {
    int ran = 0;
    carried_ += time;
    // The tolerance makes 60 steps of 1/60 s add up to exactly one second.
    while (carried_.asSeconds() + Scheduler::kTimeTolerance >= frameStep_.asSeconds()) {
        carried_ -= frameStep_;
        virtualTime_ += frameStep_;
        if (timeObserver_) timeObserver_(frameStep_);
        if (runFrame(frameStep_)) ++ran;
        // Tests read the files a frame wrote as soon as it ends.
        FileWriteQueue::instance().settle();
    }
    return ran;
}

int HeadlessRunner::frames(int count) { return advance(frameStep_ * count); }

}  // namespace engine
