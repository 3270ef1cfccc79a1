// The second chance after an answer below the best: the reselect button and its videos.

#include "engine/base/Log.h"
#include "events/EventScene.h"

void EventScene::createReselectButton() {
    engine::Log::info("EventScene", "the answer could be reselected; the reselect offer is not built yet");
}
