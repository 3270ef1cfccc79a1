#pragma once
// Base of touch and key listeners. A listener is registered with the EventDispatcher either at its
// node's place in the scene graph (it is heard only while the node is in the running scene, and goes
// when the node is cleaned up) or at a fixed priority (heard until removed). The dispatcher retains
// its listeners; a disabled listener is skipped.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Set by the dispatcher: the node for scene-graph listeners (null for fixed ones) and the priority.
    [[nodiscard]] Node* getSceneGraphNode() const { return node_; }
    [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;

    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool registered_ = false;
    bool enabled_ = true;
};

}  // namespace engine
