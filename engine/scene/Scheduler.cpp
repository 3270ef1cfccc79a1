/*
 * Each update() runs the due timers first, then the per-frame updaters phase by phase. Callbacks
 * may schedule and unschedule meanwhile: removal only marks an entry, and compact() takes marked
 * ones out when updating_ is false. Timers are found by target and key, updaters by target and
 * phase. The target is held while its callback runs.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/TakeRemoved.h"

namespace engine {

namespace {

// The updaters of one phase run before those of the next; update() runs only the phases listed
// here.
constexpr Scheduler::Phase kPhasesInOrder[] = {Scheduler::Phase::Actions, Scheduler::Phase::Timelines};

// Holds the target for the length of a call; a null target needs nothing.
class TargetHold {
public:
    explicit TargetHold(Ref* target) : target_(target) {}

private:
    RefPtr<Ref> target_;
};

}  // namespace

Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const Ref* target, std::string_view key) {
    // Marked timers are skipped, so a key can be scheduled again before the old entry is swept.
    for (auto& timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(Ref* target, std::string_view key, TimerCallback callback, Duration interval, unsigned repeat,
                         Duration delay, bool paused) {
    if (Timer* existing = findTimer(target, key)) {
        // Only the interval is taken over; the new callback, repeat count, delay and paused flag
        // are dropped.
        existing->interval = interval.asSeconds();
        return;
    }
    timers_.push_back(std::make_unique<Timer>(Timer{target, std::string(key), std::move(callback), interval.asSeconds(),
                                                    repeat, delay.asSeconds(), 0.0, 0.0, false, paused}));
}

void Scheduler::unschedule(const Ref* target, std::string_view key) {
    if (Timer* timer = findTimer(target, key)) timer->removed = true;
    compact();
}

void Scheduler::unscheduleAll(const Ref* target) {
    // Otherwise a null argument would remove all entries scheduled without a target.
    if (!target) return;
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    for (auto& updater : updaters_)
        if (updater->target == target) updater->removed = true;
    compact();
}

bool Scheduler::isScheduled(const Ref* target, std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return !timer->removed && timer->target == target && timer->key == key;
    });
}

// A paused timer gathers no time, so after resumeTarget() it goes on from where it stood. Entries
// scheduled later are not affected.
void Scheduler::pauseTarget(const Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->paused = true;
    for (auto& updater : updaters_)
        if (updater->target == target) updater->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->paused = false;
    for (auto& updater : updaters_)
        if (updater->target == target) updater->paused = false;
}

void Scheduler::scheduleUpdate(Ref* target, Phase phase, TimerCallback update, bool paused) {
    for (auto& updater : updaters_) {
        if (!updater->removed && updater->target == target && updater->phase == phase) {
            updater->update = std::move(update);
            return;
        }
    }
    updaters_.push_back(std::make_unique<Updater>(Updater{target, phase, std::move(update), paused && target}));
}

void Scheduler::unscheduleUpdate(const Ref* target, Phase phase) {
    for (auto& updater : updaters_)
        if (updater->target == target && updater->phase == phase) updater->removed = true;
    compact();
}

void Scheduler::update(Duration dt) {
    const double step = dt.asSeconds();
    updating_ = true;
    // Only what existed when the phase began: timers added by callbacks start counting next frame.
    const std::size_t timerCount = timers_.size();
    // Indexed, because a callback that schedules can reallocate the vector; marked entries stay in
    // place until updating_ is cleared, so the count holds.
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (!timer.removed && !timer.paused) runTimer(timer, step);
    }
    for (Phase phase : kPhasesInOrder) runUpdaters(phase, step);
    updating_ = false;
    compact();
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    timer.sinceLastRun += dt;
    const double due = dueTime(timer);
    if (timer.elapsed + kTimeTolerance < due) return;
    // The callback gets the time gathered since its last run, not the nominal interval.
    const double passed = timer.sinceLastRun;
    timer.sinceLastRun = 0.0;
    bool finalRun;
    if (!timer.firstRunDone) {
        // The repeats count from the first run itself, as they always have.
        timer.elapsed = 0.0;
        timer.firstRunDone = true;
        // Repeats come on top of the first run: with 2 left here there are 3 runs in all.
        finalRun = timer.repeatsLeft == 0;
    } else {
        // Carries lateness over but caps it at one interval: 3.5 s elapsed with a 1 s interval
        // keeps 1 s, so the next update runs it again and the rest is dropped.
        timer.elapsed = std::clamp(timer.elapsed - due, 0.0, timer.interval);
        if (timer.repeatsLeft != kRepeatForever) --timer.repeatsLeft;
        finalRun = timer.repeatsLeft == 0;
    }
    // Removed before the call, so that the callback may schedule the same key afresh.
    if (finalRun) timer.removed = true;
    const TargetHold hold(timer.target);
    const TimerCallback callback = timer.callback;
    callback(static_cast<float>(passed));
}

void Scheduler::runUpdaters(Phase phase, double dt) {
    // Counted afresh for each phase, so an updater added by a timer or an earlier phase still runs
    // this frame if its own phase is yet to come.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Updater& updater = *updaters_[i];
        if (updater.removed || updater.paused || updater.phase != phase) continue;
        const TargetHold hold(updater.target);
        // A copy, since the callback may replace updater.update through scheduleUpdate() while it
        // runs.
        const TimerCallback update = updater.update;
        update(static_cast<float>(dt));
    }
}

double Scheduler::dueTime(const Timer& timer) { return timer.firstRunDone ? timer.interval : timer.delay; }

// Looks at timers alone, not updaters; an overdue one gives 0, and none running gives nullopt.
std::optional<Duration> Scheduler::timeUntilNextTimer() const {
    std::optional<double> soonest;
    for (const auto& timer : timers_) {
        if (timer->removed || timer->paused) continue;
        const double left = std::max(0.0, dueTime(*timer) - timer->elapsed);
        if (!soonest || left < *soonest) soonest = left;
    }
    if (!soonest) return std::nullopt;
    return seconds(*soonest);
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return !timer->removed; }));
}

void Scheduler::compact() {
    if (updating_) return;
    // Both results live to the end of the function, so what they hold is destroyed after both
    // lists are swept.
    const auto removedTimers = detail::takeRemoved(timers_);
    const auto removedUpdaters = detail::takeRemoved(updaters_);
}

}  // namespace engine
