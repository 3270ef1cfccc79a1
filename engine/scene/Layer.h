#pragma once
// A full-screen container: its content size is the visible size when it is created. Game screens
// are layers inside a Scene.

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
