#pragma once
// An action changes its target node over time. Node::runAction hands it to the ActionManager, which
// retains it (and the target while stepping it), starts it on the node at once and steps it every
// frame from the next one while the node runs; when it is done it is stopped and released.
// An action runs on one node at a time; build a new one for another node.
// Infinite actions (RepeatForever) derive from Action directly; everything with a duration derives
// from FiniteTimeAction.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // Remembers the target and takes its starting values.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Forgets the target; the manager calls it when the action ends or is removed.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;

    [[nodiscard]] Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};

}  // namespace engine
