// The suspend popup of the stop button. It is the scene base's interruption question for the
// event's own heroine: confirming leaves for her talk room through the loading scene and writes
// nothing, so the event resumes later from its last save point.

#include "events/EventScene.h"

void EventScene::createInterruptionPop() { createInterruptionPop(currentCharaId); }
