#include "events/EventScene.h"

engine::Scene* EventScene::createScene() { return sceneWith(create()); }

EventScene* EventScene::create() { return adopt(new EventScene()); }

bool EventScene::init() { return engine::Layer::init(); }
