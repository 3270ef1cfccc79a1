// The loading screen between the talk room and the story event: the heroine's sheet, the gauge, the
// next scene built once at 80 and entered at 100 through a 1.5 s fade, in both directions; the event
// sheets released on the way back; and the slot of the built scene emptied when the screen is left
// another way (a banner tap), so that a later loading screen never opens a stale scene.

#include <algorithm>
#include <string>
#include <vector>

#include "core/LimePushPop.h"
#include "core/Loading.h"
#include "core/Sounds.h"
#include "engine/base/RefPtr.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/NodeQuery.h"
#include "lime/LimeTalk.h"
#include "tests/core/StartupTestKit.h"

namespace {

// Runs a loading screen towards `target` for the heroine `characterId`.
Loading* openLoading(startuptest::ShippedGame& game, int target, int characterId) {
    // The heroine and the target are handed over through shared state, so both must be written
    // before the scene is created.
    engine::SettingsStore::instance().setInt("nowTalkCharaId", characterId);
    GameManager::getInstance()->currentScene = target;
    game.app().run(Loading::createScene());
    return game.layer<Loading>();
}

// Frames until the count reaches `count` (one tick per frame: the tick is shorter than a frame).
void runUntilCount(engine::testing::HeadlessApp& app, Loading& loading, int count) {
    // The limit of twice the full count ends the loop if the ticks have stopped. It then returns
    // without a failure, so callers check the count or its effects themselves. A count already
    // reached runs no frame at all.
    for (int frame = 0; frame < Loading::kFullCount * 2 && loading.loadingCount < count; ++frame) app.frames();
}

// One way through the loading screen: the scene number it is sent to and the name of the scene it
// has to build.
struct Direction {
    const char* what;
    int target;
    const char* nextScene;
};

class LoadingDirectionTest : public startuptest::StartupTest, public ::testing::WithParamInterface<Direction> {
protected:
    // The base class is constructed before the members, so its data folder is ready when the game
    // is set up on it.
    LoadingDirectionTest() : game_(dataFolder()) {}
    startuptest::ShippedGame game_;
};

TEST_P(LoadingDirectionTest, BuildsTheNextSceneOnceAtEightyAndFadesToItAtAHundred) {
    if (GetParam().target == Common::kSceneEvent) {
        // What the talk room writes before it opens Duzave's first event.
        auto& store = engine::SettingsStore::instance();
        store.setString("partSelectDuzave", "Part1");
        store.setInt("talkNowEpisodeNum_Duzave", 1);
        store.setInt("eventPlayPartNumberDuzave", 0);
        store.flush();
    }
    Loading* loading = openLoading(game_, GetParam().target, 0);
    ASSERT_NE(loading, nullptr);
    engine::testing::HeadlessApp& app = game_.app();
    EXPECT_FALSE(Sounds::isPlayBgm()) << "the loading screen plays no music";
    EXPECT_EQ(manager().currentScene, GetParam().target) << "the loading screen leaves the number alone";
    // A single tick moves the gauge to 1 percent, so the count doubles as the percentage and the
    // gauge is full at 100.
    runUntilCount(app, *loading, 1);
    EXPECT_FLOAT_EQ(loading->loadingGauge->getPercentage(), 1.0f);

    // Stops at 79, where the slot is still empty. The single frame that follows brings the count
    // to 80, which pins the build to that very tick.
    runUntilCount(app, *loading, Loading::kBuildAheadCount - 1);
    EXPECT_EQ(Loading::getLoadingNextScene(), nullptr);
    app.frames();
    ASSERT_EQ(loading->loadingCount, Loading::kBuildAheadCount);
    engine::Scene* built = Loading::getLoadingNextScene();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(engine::testing::SceneChangeRecorder::sceneName(*built), GetParam().nextScene);

    // At 99 the slot must still hold the same pointer. A second build between 80 and 99 would have
    // put another scene there.
    runUntilCount(app, *loading, Loading::kFullCount - 1);
    EXPECT_EQ(Loading::getLoadingNextScene(), built) << "built exactly once";
    EXPECT_TRUE(loading->navigationLocked);
    // Opening the loading screen may have left entries of its own, so the hundredth tick is judged
    // by the difference: exactly one more change.
    const std::size_t changesBefore = app.sceneChanges().entries().size();
    app.frames();
    ASSERT_EQ(app.sceneChanges().entries().size(), changesBefore + 1);
    EXPECT_EQ(app.sceneChanges().last()->describe(), std::string(GetParam().nextScene) + " via Fade 1.5 s");
    // The scene entered is the one built ahead at 80, not one created for the transition.
    EXPECT_EQ(app.sceneChanges().last()->scene, built);
    EXPECT_EQ(Loading::getLoadingNextScene(), nullptr) << "the transition holds the scene now";
    EXPECT_FALSE(loading->isScheduled(Loading::kTickTimer)) << "no tick after the hundredth";
    EXPECT_EQ(loading->loadingCount, Loading::kFullCount);
    // Lets the fade run to its end; until then the built scene is only the target of the
    // transition.
    app.settle();
    EXPECT_EQ(app.runningScene(), built);
}

// The test names come from the scene names because the descriptions contain spaces, which
// GoogleTest does not accept in a name.
INSTANTIATE_TEST_SUITE_P(Ways, LoadingDirectionTest,
                         ::testing::Values(Direction{"to the story event", Common::kSceneEvent, "EventScene"},
                                           Direction{"back to the talk room", Common::kSceneLimeTalk, "LimeTalk"}),
                         [](const auto& info) { return std::string(info.param.nextScene); });

class LoadingTest : public startuptest::StartupTest {
protected:
    LoadingTest() : game_(dataFolder()) {}
    startuptest::ShippedGame game_;
};

TEST_F(LoadingTest, ShowsTheSheetOfTheHeroineBeingOpened) {
    struct Case {
        int characterId;
        const char* sheet;
    };
    // Both heroines are opened one after the other in the same game, so the second round also
    // shows that the first one's sheet does not linger on the gauge.
    for (const Case heroine : {Case{0, "res/image_plists/loading_Duzave"}, Case{3, "res/image_plists/loading_Mayu"}}) {
        Loading* loading = openLoading(game_, Common::kSceneEvent, heroine.characterId);
        ASSERT_NE(loading, nullptr);
        // The gauge's sprite holds on to its frame and texture, so the picture can be checked
        // although the cache has let the sheet go.
        engine::SpriteFrame* gauge = loading->loadingGauge->getSprite()->getSpriteFrame();
        ASSERT_NE(gauge, nullptr);
        ASSERT_NE(gauge->getTexture(), nullptr);
        EXPECT_EQ(gauge->getTexture()->getName(), std::string(heroine.sheet) + ".png");
        EXPECT_EQ(loading->currentCharaId, heroine.characterId);
        EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(std::string(heroine.sheet) + ".plist"))
            << "the sprites keep their pictures; the sheet's frames are released";
    }
}

// The tiled background reaches every edge of the window, and no tile shows the outermost pixels of
// its sheet frame, which blend with the sheet's transparent gap when scaled (a dark seam).
TEST_F(LoadingTest, TheTilesCoverTheWholeWindowWithoutSeams) {
    Loading* loading = openLoading(game_, Common::kSceneEvent, 0);
    ASSERT_NE(loading, nullptr);
    std::vector<engine::Rect> tiles;
    std::vector<engine::Rect> pictures;
    for (const auto& child : loading->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        // The loading layer has other children too: those that are not sprites, or have no frame,
        // are passed over, and the tiles are recognised by the name of their frame.
        const engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
        if (!frame || frame->getName() != "bg_loading.png") continue;
        tiles.push_back(engine::testing::worldRect(*sprite));
        // The tile's rectangle inside the sheet, as opposed to its place in the window, which goes
        // into `tiles`.
        pictures.push_back(frame->getRect());
    }
    // Without any tile the loop over the pictures would pass without comparing anything.
    ASSERT_FALSE(tiles.empty());
    std::vector<std::string> errors;
    // The sheet is read from its file because the loading screen has already released its frames
    // from the cache. This gives the full rectangle of the frame, against which the tiles' trimmed
    // ones are measured.
    const auto sheet = engine::SpriteFrameCache::readSheet(
        engine::plist::readResource("res/image_plists/loading_Duzave.plist"), "loading_Duzave", errors);
    const engine::Rect whole = sheet.frames.at("bg_loading.png");
    // The comparisons are strict, so each picture must be trimmed on all four sides; sharing even
    // one edge with the full frame fails.
    for (const engine::Rect& picture : pictures) {
        EXPECT_GT(picture.minX(), whole.minX());
        EXPECT_GT(picture.minY(), whole.minY());
        EXPECT_LT(picture.maxX(), whole.maxX());
        EXPECT_LT(picture.maxY(), whole.maxY());
    }
    const engine::Size window = engine::Director::instance().getVisibleSize();
    // A point counts as covered when at least one tile contains it, so tiles may overlap.
    const auto covered = [&tiles](float x, float y) {
        return std::any_of(tiles.begin(), tiles.end(), [x, y](const engine::Rect& tile) {
            return tile.contains({x, y});
        });
    };
    // A quarter is exact in binary, so the repeated additions gather no rounding error and a
    // whole-numbered edge is hit exactly: a width of 640 after 2560 steps.
    constexpr float kStep = 0.25f;
    // Walks along the bottom, the middle and the top of the window; the next loop does the same
    // along the left, the middle and the right. Both include the far edge itself.
    for (float x = 0.0f; x <= window.width; x += kStep) {
        for (const float y : {0.0f, window.height / 2.0f, window.height}) ASSERT_TRUE(covered(x, y)) << x << ", " << y;
    }
    for (float y = 0.0f; y <= window.height; y += kStep) {
        for (const float x : {0.0f, window.width / 2.0f, window.width}) ASSERT_TRUE(covered(x, y)) << x << ", " << y;
    }
}

TEST_F(LoadingTest, ABannerTapEmptiesTheSlotSoALaterLoadingBuildsAFreshScene) {
    Loading* loading = openLoading(game_, Common::kSceneLimeTalk, 0);
    ASSERT_NE(loading, nullptr);
    engine::testing::HeadlessApp& app = game_.app();
    runUntilCount(app, *loading, Loading::kBuildAheadCount);
    // The reference keeps the old scene alive to the end of the test. Were it freed, a later scene
    // could be given the same address and the pointer comparisons below would mean nothing.
    const engine::RefPtr<engine::Scene> stale = Loading::getLoadingNextScene();
    ASSERT_NE(stale, nullptr);

    // The banner belongs to heroine 1 while the loading screen was opened for heroine 0, and it is
    // tapped after the scene has been built but before it is entered.
    loading->createPushPop(1);
    app.frames();
    app.tap("Button_1");
    app.settle();
    ASSERT_NE(game_.layer<LimeTalk>(), nullptr) << "the banner opened the talk room";
    // The tap leads to a talk room of its own; the one built ahead is not used for it.
    EXPECT_NE(app.runningScene(), stale.get());
    EXPECT_EQ(Loading::getLoadingNextScene(), nullptr) << "the slot went with the loading screen";

    // Goes to the same kind of scene as before, so a scene left in the slot would look right by
    // name and only its address would give it away.
    Loading* later = openLoading(game_, Common::kSceneLimeTalk, 1);
    ASSERT_NE(later, nullptr);
    runUntilCount(app, *later, Loading::kFullCount);
    ASSERT_NE(app.sceneChanges().last(), nullptr);
    EXPECT_EQ(app.sceneChanges().last()->describe(), "LimeTalk via Fade 1.5 s");
    EXPECT_NE(app.sceneChanges().last()->scene, stale.get()) << "a fresh scene, not the one built before";
}

TEST_F(LoadingTest, AnUnknownTargetKeepsTheScreenAndLogs) {
    // Set up before the loading screen runs, so that the error is caught whenever it is logged.
    engine::testing::LogRecorder log;
    // The friends tab is not a scene that the loading screen can build. The count still runs to
    // 100, then the timer stops, the slot stays empty and the screen remains.
    Loading* loading = openLoading(game_, Common::kSceneFriends, 0);
    ASSERT_NE(loading, nullptr);
    runUntilCount(game_.app(), *loading, Loading::kFullCount);
    EXPECT_TRUE(log.contains("no scene follows the loading screen", engine::LogLevel::Error));
    EXPECT_FALSE(loading->isScheduled(Loading::kTickTimer));
    EXPECT_EQ(Loading::getLoadingNextScene(), nullptr);
    EXPECT_EQ(game_.layer<Loading>(), loading);
}

// The way back to the talk room releases the story's character and background sheets, and only those.
class LoadingSheetsTest : public coretest::CoreTest {};

TEST_F(LoadingSheetsTest, TheWayBackToTheTalkRoomUnloadsTheEventSheets) {
    // A minimal sheet with one 8 by 8 frame. Its texture file does not exist, which does not keep
    // the sheet from being added. The sheets checked below name their frame after themselves, so
    // one string serves both lookups.
    const auto sheet = [](const char* frame) {
        return engine::DataMap{
            {"texture", engine::DataValue("missing.png")},
            {"frames",
             engine::DataMap{
                 {frame, engine::DataMap{{"rect", engine::DataList{engine::DataValue(0), engine::DataValue(0),
                                                                   engine::DataValue(8), engine::DataValue(8)}}}}}}};
    };
    // The loading screen shows heroine 0, so it needs this sheet with its tile frame before it can
    // be created.
    putResource("image_plists/loading_Duzave.plist", sheet("bg_loading.png"));
    const char* released[] = {"charaDuzave", "charaBoss", "charaDuzaveMad", "bg-0", "bg-9"};
    // Near misses of the released names: another character, a background number with two digits
    // where bg-9 still goes, and an underscore in place of the hyphen.
    const char* kept[] = {"charaOther", "bg-10", "bg_other"};
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* name : released) putResource(std::string("image_plists/") + name + ".plist", sheet(name));
    for (const char* name : kept) putResource(std::string("image_plists/") + name + ".plist", sheet(name));
    for (const char* name : released) ASSERT_TRUE(frames.addSheet(std::string("res/image_plists/") + name + ".plist"));
    for (const char* name : kept) ASSERT_TRUE(frames.addSheet(std::string("res/image_plists/") + name + ".plist"));

    // Index 0 is Duzave, whose character sheets are among those to be released.
    store().setInt("nowTalkCharaId", 0);
    manager().currentScene = Common::kSceneLimeTalk;
    app().run(Loading::createScene());
    // No shipped game runs in this fixture, so the layer is taken directly as the first child of
    // the scene.
    auto* loading = dynamic_cast<Loading*>(app().runningScene()->getChildren().front().get());
    ASSERT_NE(loading, nullptr);
    // By the tick that builds the talk room the event sheets must have been released.
    runUntilCount(app(), *loading, Loading::kBuildAheadCount);

    for (const char* name : released) {
        EXPECT_FALSE(frames.isSheetLoaded(std::string("res/image_plists/") + name + ".plist")) << name;
        // The frame is asked for as well, since a sheet that is merely marked as unloaded could
        // leave its frames behind in the cache.
        EXPECT_FALSE(frames.hasFrame(name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(frames.isSheetLoaded(std::string("res/image_plists/") + name + ".plist")) << name;
        EXPECT_TRUE(frames.hasFrame(name)) << name;
    }
    // The cache is shared by the whole process, so the sheets that survived are taken out by hand
    // before other tests run.
    for (const char* name : kept) frames.removeSheet(std::string("res/image_plists/") + name + ".plist");
}

}  // namespace
