/*
 * Registers a builder function for seven scene ids and hands the activity two Common callbacks, so
 * the core can open these scenes without including their headers. No scene is built here; the
 * functions have to be in place before the first scene is asked for.
 */
#include "game/GameWiring.h"

#include "bridges/ActivityCallbacks.h"
#include "core/Common.h"
#include "core/SceneFactory.h"
#include "events/EventScene.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tabs/TabMypage.h"
#include "tabs/TabQuests.h"
#include "tabs/TabTalks.h"

void wireGame() {
    SceneFactory::registerBuilder(SceneId::Friends, TabFriends::createScene);
    SceneFactory::registerBuilder(SceneId::Talks, TabTalks::createScene);
    SceneFactory::registerBuilder(SceneId::Items, TabItems::createScene);
    SceneFactory::registerBuilder(SceneId::Quests, TabQuests::createScene);
    SceneFactory::registerBuilder(SceneId::Mypage, TabMypage::createScene);
    SceneFactory::registerBuilder(SceneId::LimeTalk, LimeTalk::createScene);
    SceneFactory::registerBuilder(SceneId::Event, EventScene::createScene);
    ActivityCallbacks::setGameHandlers(
        {.movieEnded = Common::movieAdsCallBack, .shareClosed = Common::postShareCallBack});
}
