/*
 * Holds a list of entries, each tying an action to its target, and steps them in the order they
 * were added. Removal has two stages: remove marks the entry and stops the action, and compact
 * later takes marked entries out of the list. While update walks the list compact does nothing, so
 * actions may add or remove others from inside their step. Queries about running actions skip
 * marked entries.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/TakeRemoved.h"

namespace engine {

ActionManager::~ActionManager() {
    // Actions still held forget their targets; the targets may already be gone.
    for (auto& entry : entries_)
        if (!entry->removed) entry->action->stop();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // The entry is stored before the action starts, so the action is already retained and can be
    // found by tag in startWithTarget. It starts at once even when paused; only stepping waits.
    entries_.push_back(std::make_unique<Entry>(Entry{target, action, paused}));
    action->startWithTarget(target);
}

void ActionManager::remove(Entry& entry) {
    if (entry.removed) return;
    // Marked before stop() is called, so a removal made from inside stop() returns early and the
    // action is stopped once.
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_)
        if (entry->action == action) remove(*entry);
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& entry : entries_)
        if (entry->target == target) remove(*entry);
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& entry : entries_) {
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) {
            remove(*entry);
            // Only the earliest added match goes; others with the same tag keep running.
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries_)
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) return entry->action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const auto& entry) {
        return !entry->removed && entry->target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    // Affects the entries present now. An action added later takes its state from the argument of
    // addAction.
    for (auto& entry : entries_)
        if (entry->target == target) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& entry : entries_)
        if (entry->target == target) entry->paused = false;
}

std::size_t ActionManager::update(Duration dt) {
    const float step = dt.asFloat();
    std::size_t stepped = 0;
    updating_ = true;
    // Fixed before the loop, so actions added by a step lie past the end and wait for the next
    // update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are allocated one by one, so this reference holds even if a step adds an action
        // and the vector reallocates.
        Entry& entry = *entries_[i];
        if (entry.removed || entry.paused) continue;
        // Both stay alive through the step even if the action removes its node.
        const RefPtr<Node> target(entry.target);
        const RefPtr<Action> action = entry.action;
        action->step(step);
        ++stepped;
        // The step may have removed its own action, which is then already stopped.
        if (!entry.removed && action->isDone()) remove(entry);
    }
    updating_ = false;
    compact();
    return stepped;
}

void ActionManager::compact() {
    if (updating_) return;
    // The local keeps the removed entries until the function returns, so actions are released
    // after the list has been tidied.
    const auto removedEntries = detail::takeRemoved(entries_);
}

}  // namespace engine
