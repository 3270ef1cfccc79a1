#pragma once
// Timers and per-frame updaters. Owned by the Director (Director::instance().getScheduler()); nodes
// use it through Node::schedule. The scheduler holds no reference to a target between frames (a
// node unschedules itself when it is cleaned up or destroyed) but retains it while calling it.
//
// A timer is identified by (target, key). schedule(): the first run comes `delay` after the target
// starts running (a delay of 0: the first frame it runs), then one every `interval`; `repeat` counts
// the runs after the first (kRepeatForever: no end). Scheduling a (target, key) that is already
// scheduled changes only its interval. A timer fires at most once per frame and gets the time since
// its last run (or since it started counting); an interval of 0, or one shorter than a frame, fires
// every frame. A repeating timer keeps time: what a run came late is taken off the wait for the next,
// so the k-th run after the first comes k intervals after it (late by less than a frame) however
// uneven the frames; a backlog of more than one interval (a stall) is not caught up. Time counts only while the target
// is not paused (nodes pause their timers while they are not in the running scene). A timer scheduled during the timer
// phase starts counting next frame. A timer may unschedule itself, or anything else, from inside its callback.
//
// Per-frame updaters run after all timers, phase by phase (actions, then timelines), in order of
// registration. A target-bound updater pauses with its target and goes with unscheduleAll(target).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Duration.h"

namespace engine {

class Ref;

using TimerCallback = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // Slack for comparing accumulated frame steps with intervals (60 steps of 1/60 s make 1 s).
    static constexpr double kTimeTolerance = 1e-6;

    enum class Phase { Actions, Timelines };

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Ref* target, std::string_view key, TimerCallback callback, Duration interval,
                  unsigned repeat = kRepeatForever, Duration delay = {}, bool paused = false);
    // Unknown timers are a no-op.
    void unschedule(const Ref* target, std::string_view key);
    // Timers and updaters of the target.
    void unscheduleAll(const Ref* target);
    [[nodiscard]] bool isScheduled(const Ref* target, std::string_view key) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    // A null target is never paused. One updater per (target, phase); a second replaces the first.
    void scheduleUpdate(Ref* target, Phase phase, TimerCallback update, bool paused = false);
    void unscheduleUpdate(const Ref* target, Phase phase);

    // One frame: timers, then updaters.
    void update(Duration dt);

    [[nodiscard]] std::size_t timerCount() const;
    // The time until the soonest timer of a running target is due (zero: the next frame); none when
    // no timer counts. Per-frame updaters are not timers.
    [[nodiscard]] std::optional<Duration> timeUntilNextTimer() const;

private:
    struct Timer {
        Ref* target;
        std::string key;
        TimerCallback callback;
        double interval;
        unsigned repeatsLeft;
        double delay;
        // Towards the next due time: lateness of the last run included.
        double elapsed = 0.0;
        double sinceLastRun = 0.0;
        bool firstRunDone = false;
        bool paused;
        bool removed = false;
    };
    struct Updater {
        Ref* target;
        Phase phase;
        TimerCallback update;
        bool paused;
        bool removed = false;
    };

    Timer* findTimer(const Ref* target, std::string_view key);
    [[nodiscard]] static double dueTime(const Timer& timer);
    void runTimer(Timer& timer, double dt);
    void runUpdaters(Phase phase, double dt);
    void compact();

    // Stable addresses: callbacks may schedule more while one runs.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Updater>> updaters_;
    bool updating_ = false;
};

}  // namespace engine
