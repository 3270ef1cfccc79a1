#pragma once
// The root of a tree that the Director shows. Its content size is the visible size when it is
// created. The Director retains the running scene; a scene in a transition is retained by it.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Raised nodes (see Node::setGlobalZOrder) draw after the rest of the scene.
    void visit(RenderContext& context, const Transform& parentTransform) override;

protected:
    Scene() = default;
};

}  // namespace engine
