// The wiring of the scenes the core switches to: each id builds its own scene on the shipped resources,
// and an id nobody wired says so and builds nothing, so the caller stays where it is.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/SceneFactory.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"
#include "events/EventScene.h"
#include "game/GameWiring.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tabs/TabMypage.h"
#include "tabs/TabQuests.h"
#include "tabs/TabTalks.h"
#include "tests/SourceRoot.h"

namespace {

// Looks only at the scene's direct children, so a layer nested deeper is not found. The
// dynamic_cast also accepts a class derived from Layer. The scene must not be null.
template <class Layer>
bool holds(engine::Scene* scene) {
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<Layer*>(child.get())) return true;
    }
    return false;
}

struct WiredScene {
    std::string name;
    SceneId id;
    std::function<bool(engine::Scene*)> isItsOwn;
};

class GameWiringTest : public ::testing::TestWithParam<WiredScene> {
protected:
    // Static because it runs while the app member is being initialised, before the fixture is
    // fully built.
    static engine::testing::HeadlessApp::Options shippedResources() {
        engine::testing::HeadlessApp::Options options;
        options.resourceRoot = testsupport::sourceRoot();
        return options;
    }
    engine::testing::HeadlessApp app{shippedResources()};
    GameWiringTest() { engine::FileSystem::instance().addSearchPath("res"); }
    // The manager outlives the fixture, so the id the test sets is cleared here, or it would carry
    // over into the next test.
    ~GameWiringTest() override { GameManager::getInstance()->talkCharacterId = GameManager::kNoCharacter; }
};

TEST_P(GameWiringTest, EachIdBuildsItsOwnScene) {
    // Set before create, so that a builder that reads the id finds a character and not
    // kNoCharacter.
    GameManager::getInstance()->talkCharacterId = 0;
    engine::RefPtr<engine::Scene> scene(SceneFactory::create(GetParam().id));
    // ASSERT, not EXPECT: the check below dereferences the scene, so the test has to stop here on
    // null.
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_TRUE(GetParam().isItsOwn(scene.get()));
}

// The generator turns each name into the test's suffix, as in
// Scenes/GameWiringTest.EachIdBuildsItsOwnScene/Friends, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Scenes, GameWiringTest,
                         ::testing::Values(WiredScene{"Friends", SceneId::Friends, holds<TabFriends>},
                                           WiredScene{"Talks", SceneId::Talks, holds<TabTalks>},
                                           WiredScene{"Items", SceneId::Items, holds<TabItems>},
                                           WiredScene{"Quests", SceneId::Quests, holds<TabQuests>},
                                           WiredScene{"Mypage", SceneId::Mypage, holds<TabMypage>},
                                           WiredScene{"LimeTalk", SceneId::LimeTalk, holds<LimeTalk>},
                                           WiredScene{"Event", SceneId::Event, holds<EventScene>}),
                         [](const auto& info) { return info.param.name; });

TEST(SceneFactoryTest, AnUnwiredIdIsLoggedAndBuildsNothing) {
    // A null builder makes Items count as unwired.
    SceneFactory::registerBuilder(SceneId::Items, nullptr);
    engine::testing::LogRecorder log;
    EXPECT_EQ(SceneFactory::create(SceneId::Items), nullptr);
    EXPECT_TRUE(log.contains("no scene is registered", engine::LogLevel::Error));
    // Wires Items again for tests that run later in this process. The checks above are EXPECTs, so
    // a failed one still reaches this line.
    wireGame();
}

}  // namespace
