/*
 * Plays child actions side by side by turning the group's progress back into seconds and then into
 * each child's own progress. startWithTarget clears the finished marks that update sets, so a
 * group can be started again. stop reads the marks to reach just the children still under way.
 */
#include "engine/scene/Group.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Group* Group::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Group* Group::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    Duration total;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            Log::warning("Action", "Group: skipping a null action");
            continue;
        }
        kept.emplace_back(action);
        total = std::max(total, action->getDuration());
    }
    auto* group = new Group(std::move(kept), total);
    group->autorelease();
    return group;
}

Group::Group(std::vector<RefPtr<FiniteTimeAction>> actions, Duration total)
    : FiniteTimeAction(total), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Group::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Group::update(float progress) {
    const double now = progress * getDuration().asSeconds();
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const double length = actions_[i]->getDuration().asSeconds();
        // In a 2 s group at progress 0.25, now is 0.5, so a 1 s child gets 0.5. At progress 1 each
        // remaining child ends, whatever rounding did to now.
        if (progress < 1.f && now + Scheduler::kTimeTolerance < length) {
            actions_[i]->update(static_cast<float>(now / length));
            continue;
        }
        actions_[i]->update(1.f);
        // If that update led to this group's own stop, the child has been stopped there already
        // and must not be stopped twice.
        if (!target_) return;
        actions_[i]->stop();
        finished_[i] = true;
    }
}

void Group::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    std::fill(finished_.begin(), finished_.end(), true);
    FiniteTimeAction::stop();
}

}  // namespace engine
