// Frames drawn in part equal frames drawn whole, pixel for pixel, on the GL backend in a real window
// (CTest runs this under Xvfb with Mesa's software renderer). A busy screen of pictures, shapes and
// text lies under a small picture that moves, turns and fades; at every step the frame that was drawn
// only where things changed is read back and compared with the same moment drawn whole.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/app/GlRenderContext.h"
#include "engine/app/GlTexture.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTo.h"
#include "engine/scene/Group.h"
#include "engine/scene/MoveBy.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/RotateBy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sequence.h"

using namespace engine;

namespace {

constexpr int kPictureSize = 16;
constexpr int kTiles = 12;
constexpr float kTileStep = 53.f;
constexpr float kTextSize = 26.f;
constexpr Duration kFrame = seconds(1.0 / 60.0);
constexpr int kSteps = 40;
constexpr Vec2 kMoverStart{150.f, 400.f};

// A picture with every byte different from its neighbours, half transparent in places, so a pixel
// drawn from the wrong place or blended twice shows.
Texture* patternTexture() {
    std::array<std::uint8_t, kPictureSize * kPictureSize * 4> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return GlTexture::create("pattern", pixels.data(), kPictureSize, kPictureSize);
}

class BusyScreen : public Application {
public:
    bool onLaunch() override {
        Texture* texture = patternTexture();
        if (!texture) return false;
        SpriteFrame* frame = SpriteFrame::create("pattern", texture, Rect(0, 0, kPictureSize, kPictureSize));
        Scene* scene = Scene::create();
        const Size visible = Director::instance().getVisibleSize();
        DrawNode* backdrop = DrawNode::create();
        backdrop->drawSolidRect({}, {visible.width, visible.height}, {0.2f, 0.3f, 0.5f, 1.f});
        scene->addChild(backdrop);
        for (int row = 0; row < kTiles; ++row) {
            for (int column = 0; column < kTiles; ++column) {
                Sprite* tile = Sprite::createWithSpriteFrame(frame);
                tile->setPosition(static_cast<float>(column) * kTileStep, static_cast<float>(row) * kTileStep);
                tile->setScale(2.3f);
                tile->setRotation(static_cast<float>(row * column));
                scene->addChild(tile);
            }
        }
        Label* text = Label::createWithTTF("あいうえお漢字テスト ABC abc 123", "", kTextSize);
        text->setPosition(visible.width / 2, 420.f);
        scene->addChild(text);
        mover_ = Sprite::createWithSpriteFrame(frame);
        mover_->setScale(3.7f);
        mover_->setPosition(kMoverStart);
        mover_->runAction(RepeatForever::create(Group::create(
            {MoveBy::create(seconds(0.7), {97.3f, 31.1f}), RotateBy::create(seconds(0.7), 41.f),
             Sequence::create({FadeTo::create(seconds(0.35), 90), FadeTo::create(seconds(0.35), 255)})})));
        scene->addChild(mover_);
        Director::instance().runWithScene(scene);
        return true;
    }

private:
    Sprite* mover_ = nullptr;
};

TEST(PartialFrame, EqualsTheWholeFramePixelForPixel) {
    std::string error;
    auto runner = DesktopRunner::open({}, error);
    ASSERT_NE(runner, nullptr) << "no window: " << error << " (run under xvfb-run)";
    BusyScreen screen;
    ASSERT_TRUE(runner->start(screen));
    auto* gl = dynamic_cast<GlRenderContext*>(runner->renderContext());
    ASSERT_NE(gl, nullptr);
    ASSERT_TRUE(runner->step(kFrame));
    ASSERT_TRUE(runner->step(kFrame));
    const long long whole = static_cast<long long>(gl->pixelWidth()) * gl->pixelHeight();
    int partial = 0;
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(runner->step(kFrame));
        const long long drawn = gl->lastFrameArea().area();
        if (drawn == whole) continue;
        ++partial;
        const std::vector<std::uint8_t> inPart = gl->readPixels();
        runner->director().requestRedraw();
        ASSERT_TRUE(runner->step(Duration()));
        ASSERT_EQ(gl->lastFrameArea().area(), whole);
        const std::vector<std::uint8_t> asWhole = gl->readPixels();
        ASSERT_EQ(inPart.size(), asWhole.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < inPart.size(); ++i) differing += inPart[i] != asWhole[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "at step " << step << " (" << drawn << " of " << whole << " pixels drawn)";
    }
    EXPECT_GE(partial, kSteps - 1) << "the moving picture's frames are drawn in part";
    runner->terminate();
}

}  // namespace
