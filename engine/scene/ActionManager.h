#pragma once
// Runs the actions of all nodes. Owned by the Director (Director::instance().getActionManager());
// nodes use it through Node::runAction. It retains each action until the action ends or is removed,
// and the target while stepping it, so an action (RemoveSelf, Call) may remove its own node.
// Actions of a paused target (a node not in the running scene) don't advance. Actions added during
// the action phase are first stepped in the next frame. Node cleanup removes a node's actions.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Duration.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every running action; how many were stepped.
    std::size_t update(Duration dt);

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool paused;
        bool removed = false;
    };

    void remove(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    bool updating_ = false;
};

}  // namespace engine
