/*
 * Builds a scene sized to the Director's visible area, and draws its tree through
 * visitRaisingLast().
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

void Scene::visit(RenderContext& context, const Transform& parentTransform) {
    visitRaisingLast(*this, context, parentTransform);
}

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        // Not yet autoreleased, so it has to be deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace engine
