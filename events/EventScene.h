#pragma once
// The story event of a heroine (scene 9 of currentScene). For now a bare scene on the scene base so
// that the loading screen has somewhere to lead; the event script, faces and choices come with the
// story event's own work. The engine owns the scene; the layer owns nothing beyond its tree.

#include "core/Common.h"

namespace engine {
class Scene;
}

class EventScene : public Common {
public:
    static engine::Scene* createScene();
    static EventScene* create();

    bool init() override;

protected:
    EventScene() = default;
};
