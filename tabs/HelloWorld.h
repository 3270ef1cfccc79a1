#pragma once
// The engine's sample scene: one layer showing the editor layout "MainScene.csb". The game never
// opens it; the desktop build does with --scene HelloWorld. The engine owns the scene.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class HelloWorld : public engine::Layer {
public:
    static engine::Scene* createScene();
    static HelloWorld* create();

    bool init() override;

protected:
    HelloWorld() = default;
};
