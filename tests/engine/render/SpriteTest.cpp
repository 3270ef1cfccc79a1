/*
 * Follows pictures from file to screen: sheets are loaded into the frame cache, sprites take
 * frames from it by name, and a null backend counts or records what a visit draws. Around that
 * path it checks image header reading, frame animation, progress bars, shader uniforms and drawn
 * shapes. The frame cache is a singleton, so each sprite test starts from a fresh ResourceFolder
 * and loads the sheet itself if it needs one. A backend gets beginFrame before anything is
 * visited.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResourceFolder.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Animate.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

DataMap frameEntry(int x, int y, int w, int h) { return {{"rect", DataList{x, y, w, h}}}; }

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writePng("res/sheets/ui.png", 64, 32);
        // The sheet names its picture without a folder, and the picture lies beside the sheet in
        // res/sheets.
        folder.write("res/sheets/ui.plist", plist::toXml({{"texture", "ui.png"},
                                                          {"frames", DataMap{{"a.png", frameEntry(0, 0, 32, 32)},
                                                                             {"b.png", frameEntry(32, 0, 16, 8)}}}}));
        // A rect needs four numbers; the two given here make this entry the damaged one.
        folder.write(
            "res/sheets/broken.plist",
            plist::toXml({{"texture", "ui.png"}, {"frames", DataMap{{"bad.png", DataMap{{"rect", DataList{1, 2}}}}}}}));
    }
    testfixtures::ResourceFolder folder;
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteTest, SheetFramesGiveSpritesTheirSize) {
    ASSERT_TRUE(cache.addSheet("res/sheets/ui.plist"));
    EXPECT_TRUE(cache.isSheetLoaded("res/sheets/ui.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_FALSE(sprite->isPlaceholder());
    // The size comes from the frame's rect, not from the whole 64 x 32 picture.
    EXPECT_EQ(sprite->getContentSize(), Size(16.f, 8.f));
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture()->getSize(), Size(64.f, 32.f));
    sprite->setSpriteFrame("a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32.f, 32.f));
    EXPECT_EQ(Sprite::create("res/sheets/ui.png")->getContentSize(), Size(64.f, 32.f));
}

TEST_F(SpriteTest, MissingFrameOrPictureIsAPlaceholderLoggedOnce) {
    testing::LogRecorder log;
    Sprite* first = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* second = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* file = Sprite::create("res/none.png");
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_TRUE(file->isPlaceholder());
    EXPECT_EQ(second->getContentSize(), Sprite::kPlaceholderSize);
    // Both sprites asked for the same missing name, so a count of 1 shows that the second request
    // stays quiet.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const LogLine& l) { return l.text.find("nothing.png") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.contains("res/none.png", LogLevel::Error));
    NullRenderBackend backend;
    backend.beginFrame({640.f, 1136.f}, {});
    first->visit(backend, Transform::identity());
    EXPECT_EQ(backend.quadCount(), 1u) << "a placeholder still draws its grey box";
}

TEST_F(SpriteTest, DamagedSheetEntryIsLoggedWithSheetAndFrame) {
    testing::LogRecorder log;
    // The sheet's one frame is bad, so nothing is loaded and the call reports failure.
    EXPECT_FALSE(cache.addSheet("res/sheets/broken.plist"));
    EXPECT_TRUE(log.contains("\"res/sheets/broken.plist\": frame \"bad.png\"", LogLevel::Error));
    EXPECT_FALSE(cache.addSheet("res/sheets/absent.plist"));
    EXPECT_TRUE(log.contains("absent.plist", LogLevel::Error));
}

TEST_F(SpriteTest, ImageHeaderReadsPngAndJpegSizes) {
    EXPECT_EQ(ImageHeader::readSize(testfixtures::ResourceFolder::pngBytes(300, 20)), Size(300.f, 20.f));
    // SOI, an APP0 segment, then a baseline frame header of 120 x 48.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x30\x00\x78\x03", 18);
    EXPECT_EQ(ImageHeader::readSize(jpeg), Size(120.f, 48.f));
    EXPECT_FALSE(ImageHeader::readSize("not a picture"));
    // The signature alone, with no header behind it, holds no size, so the result must be empty.
    EXPECT_FALSE(ImageHeader::readSize(std::string("\x89PNG\r\n\x1a\n", 8)));
}

TEST_F(SpriteTest, AnimateShowsFramesAndRestoresTheOriginal) {
    ASSERT_TRUE(cache.addSheet("res/sheets/ui.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    Animation* animation = Animation::createWithFrameNames({"b.png", "a.png"}, seconds(0.1));
    animation->setRestoreOriginalFrame(true);
    // Set after the animation is made and before it starts, so the frame to restore is the one
    // shown at the start, not the "a.png" the sprite was created with.
    sprite->setSpriteFrame("b.png");
    SpriteFrame* original = sprite->getSpriteFrame();
    Animate* animate = Animate::create(animation);
    EXPECT_DOUBLE_EQ(animate->getDuration().asSeconds(), 0.2);
    animate->startWithTarget(sprite);
    // The argument is progress from 0 to 1, not seconds. With two equal frames, 0.6 falls in the
    // second half and shows "a.png", while 0.1 goes back to the first.
    animate->update(0.6f);
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "a.png");
    animate->update(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "b.png");
    // Moves to "a.png" again, so that stop has something to undo. At 0.1 the sprite already showed
    // the original frame and the check would prove nothing.
    animate->update(0.9f);
    animate->stop();
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

TEST_F(SpriteTest, ProgressBarClampsAndShowsTheShareFromItsMidpoint) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    bar->setType(ProgressType::Bar);
    // With the midpoint on the left edge and change along x alone, the bar grows to the right at
    // full height: 40 percent is the rect from 0 to 0.4.
    bar->setMidpoint(Vec2(0.f, 0.5f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    struct Case {
        float set;
        float percentage;
        Rect share;
    } cases[] = {{-5.f, 0.f, {0.f, 0.f, 0.f, 1.f}},
                 {40.f, 40.f, {0.f, 0.f, 0.4f, 1.f}},
                 {130.f, 100.f, {0.f, 0.f, 1.f, 1.f}},
                 {std::nanf(""), 0.f, {0.f, 0.f, 0.f, 1.f}}};
    for (const auto& c : cases) {
        // The same bar goes through all cases. NaN compares false with both bounds, so an ordinary
        // clamp would let it pass; it comes right after 100, so a 0 cannot be left over from the
        // case before.
        bar->setPercentage(c.set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percentage);
        EXPECT_EQ(bar->getBarRect(), c.share) << c.set;
    }
}

TEST_F(SpriteTest, ShaderUniformsAreRecordedByTheNullBackend) {
    folder.write("res/shaders/grey.vsh", "void main() {}");
    folder.write("res/shaders/grey.fsh", "void main() {}");
    // One missing file is enough to get no program, even though the other exists.
    EXPECT_EQ(ShaderProgram::create("shaders/grey.vsh", "shaders/missing.fsh"), nullptr);
    ShaderProgram* program = ShaderProgram::create("shaders/grey.vsh", "shaders/grey.fsh");
    ASSERT_NE(program, nullptr);
    folder.writePng("res/white.png", 4, 4);
    Sprite* sprite = Sprite::create("res/white.png");
    sprite->setShaderProgram(program);
    // Set after the program is attached to the sprite but before the visit, which is when the
    // backend records the value.
    program->setUniformFloat("u_Rate", 0.25f);
    NullRenderBackend backend;
    backend.beginFrame({640.f, 1136.f}, {});
    sprite->visit(backend, Transform::identity());
    // Uniforms are kept by program name and then by uniform name. at() throws if either is absent,
    // which also fails the test.
    EXPECT_FLOAT_EQ(backend.shaderUniforms().at(program->getName()).at("u_Rate"), 0.25f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A polygon and its outline count as one shape, so the polygon and the line give two shapes and
// two draw calls, of which one is a polygon.
TEST(DrawNodeTest, PolygonsWithOutlineAndLinesReachTheBackend) {
    DrawNode* node = DrawNode::create();
    const Vec2 triangle[] = {{0.f, 0.f}, {10.f, 0.f}, {5.f, 8.f}};
    node->drawPolygon(triangle, Color4F{1.f, 0.f, 0.f, 1.f}, 2.f, Color4F{0.f, 0.f, 0.f, 1.f});
    node->drawLine({0.f, 0.f}, {20.f, 20.f}, Color4F{});
    // Has to stop the test on failure, because the next line indexes the first shape.
    ASSERT_EQ(node->getShapes().size(), 2u);
    EXPECT_FLOAT_EQ(node->getShapes()[0].width, 2.f);
    node->setPosition(100.f, 0.f);
    NullRenderBackend backend;
    backend.beginFrame({640.f, 1136.f}, {});
    node->visit(backend, Transform::identity());
    EXPECT_EQ(backend.polygonCount(), 1u);
    EXPECT_EQ(backend.drawCallCount(), 2u);
    node->clear();
    EXPECT_TRUE(node->getShapes().empty());
}

}  // namespace
}  // namespace engine
