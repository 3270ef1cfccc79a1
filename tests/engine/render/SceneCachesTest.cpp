// What the caches let go of when a scene goes: sheets nobody asked for since the scene before went and
// whose frames nothing shows, and of the pictures only the cache holds all but the most recently asked
// for, up to a bound; then the same through the runner, scene by scene.

#include <gtest/gtest.h>

#include "ResourceFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace engine {
namespace {

constexpr int kSide = 32;
constexpr std::size_t kPictureBytes = kSide * kSide * 4;

class SceneCachesTest : public ::testing::Test {
protected:
    SceneCachesTest() {
        for (const char* name : {"a", "b", "c"}) {
            const std::string sheet = std::string("res/") + name;
            folder.writePng(sheet + ".png", kSide, kSide);
            folder.write(sheet + ".plist",
                         plist::toXml({{"texture", std::string(name) + ".png"},
                                       {"frames", DataMap{{std::string(name) + "1.png",
                                                           DataMap{{"rect", DataList{0, 0, kSide, kSide}}}}}}}));
        }
    }
    static std::string sheet(const char* name) { return std::string("res/") + name + ".plist"; }
    // The caches let go at the end of a frame, when what the frame made has left the autorelease pool.
    static void endFrame() { AutoreleasePool::instance().drain(); }

    testfixtures::ResourceFolder folder;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    TextureCache& textures = TextureCache::instance();
};

TEST_F(SceneCachesTest, ASheetGoesWhenNeitherAskedForSinceTheLastReleaseNorShown) {
    ASSERT_TRUE(frames.addSheet(sheet("a")));
    ASSERT_TRUE(frames.addSheet(sheet("b")));
    ASSERT_TRUE(frames.addSheet(sheet("c")));
    endFrame();
    EXPECT_EQ(frames.releaseUnusedSheets(), 0u) << "all were asked for in this round";
    const RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("b1.png");
    EXPECT_TRUE(frames.isSheetLoaded(sheet("c"))) << "asked for again";
    endFrame();
    EXPECT_EQ(frames.releaseUnusedSheets(), 1u);
    EXPECT_FALSE(frames.hasFrame("a1.png"));
    EXPECT_TRUE(frames.hasFrame("b1.png")) << "a sprite shows one of its frames";
    EXPECT_TRUE(frames.hasFrame("c1.png"));
    EXPECT_TRUE(frames.addSheet(sheet("a"))) << "a released sheet loads again";
    EXPECT_TRUE(frames.hasFrame("a1.png"));
    EXPECT_TRUE(frames.removeSheet(sheet("a")));
    EXPECT_FALSE(frames.hasFrame("a1.png"));
}

TEST_F(SceneCachesTest, TrimKeepsTheMostRecentlyAskedForPicturesUpToTheBound) {
    const RefPtr<Texture> held = textures.texture("res/a.png");
    ASSERT_NE(textures.texture("res/b.png"), nullptr);
    ASSERT_NE(textures.texture("res/c.png"), nullptr);
    EXPECT_EQ(textures.usage().textures, 3u);
    EXPECT_EQ(textures.usage().bytes, 3 * kPictureBytes);
    ASSERT_NE(textures.texture("res/b.png"), nullptr) << "b asked for after c";
    endFrame();
    textures.trim(kPictureBytes);
    EXPECT_TRUE(textures.contains("res/a.png")) << "held outside the cache: never trimmed, never counted";
    EXPECT_TRUE(textures.contains("res/b.png"));
    EXPECT_FALSE(textures.contains("res/c.png"));
    textures.trim(0);
    EXPECT_FALSE(textures.contains("res/b.png"));
    EXPECT_EQ(textures.usage().textures, 1u);
}

// A scene that loads its sheet when it is made and shows one frame of it.
Scene* sceneShowing(const std::string& sheetName, const char* frameName) {
    SpriteFrameCache::instance().addSheet(sheetName);
    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithSpriteFrameName(frameName));
    return scene;
}

TEST_F(SceneCachesTest, AScenesSheetsAndPicturesGoWithinTwoSceneChangesOfIt) {
    testing::HeadlessApp app;
    app.run(sceneShowing(sheet("a"), "a1.png"));
    app.run(sceneShowing(sheet("b"), "b1.png"));
    EXPECT_TRUE(frames.hasFrame("a1.png")) << "asked for in the same round as the scene shown now";
    app.run(sceneShowing(sheet("c"), "c1.png"));
    EXPECT_FALSE(frames.hasFrame("a1.png"));
    EXPECT_FALSE(frames.hasFrame("b1.png"));
    EXPECT_TRUE(frames.hasFrame("c1.png"));
    EXPECT_TRUE(textures.contains("res/c.png"));
    EXPECT_TRUE(textures.contains("res/b.png")) << "small pictures stay in the bounded remainder";
}

}  // namespace
}  // namespace engine
