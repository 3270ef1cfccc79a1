// One frame of 500 sprites and 2,000 glyphs of Japanese text on the GL backend, in a real window
// (run it under Xvfb with Mesa's software GL on a machine without a display). The counter "fps" is
// frames per second; the goal is 60 with room to spare. Skips itself when no window can open.
//
// The same screen still but for one small sprite that moves: each frame draws only where the sprite
// was and is. "pixelsPerFrame" is what a frame cleared and drew, against "windowPixels"; the goal is
// that it follows the sprite's size, not the window's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/app/GlHeaders.h"
#include "engine/app/GlRenderContext.h"
#include "engine/app/GlTexture.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/MoveBy.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sequence.h"

namespace engine {
namespace {

constexpr int kSprites = 500;
constexpr int kLabels = 20;
constexpr int kGlyphsPerLabel = 100;
constexpr int kPictureSize = 32;
constexpr float kTextSize = 22.f;
constexpr float kLineWidth = 600.f;
constexpr int kColumns = 25;
constexpr float kSpacing = 25.f;
constexpr std::u32string_view kCharacters = U"あいうえおかきくけこ漢字表示テストカタカナ、。ABCabc123";
constexpr Duration kFrame = seconds(1.0 / 60.0);
// The moving sprite: about a 100-point square, going to and fro across the screen.
constexpr float kMoverScale = 3.f;
constexpr Vec2 kMoverStep{300.f, 0.f};
constexpr Duration kMoverLeg = seconds(2.0);

std::string sampleText(int seed) {
    std::u32string text;
    for (int i = 0; i < kGlyphsPerLabel; ++i) text += kCharacters[(i * 7 + seed) % kCharacters.size()];
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

class BusyScreen : public Application {
public:
    explicit BusyScreen(bool withMover = false) : withMover_(withMover) {}

    bool onLaunch() override {
        std::array<std::uint8_t, kPictureSize * kPictureSize * 4> pixels{};
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 13);
        Texture* texture = GlTexture::create("bench", pixels.data(), kPictureSize, kPictureSize);
        if (!texture) return false;
        SpriteFrame* frame = SpriteFrame::create("bench", texture, Rect(0, 0, kPictureSize, kPictureSize));
        Scene* scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(static_cast<float>(i % kColumns) * kSpacing + kSpacing,
                                static_cast<float>(i / kColumns) * kSpacing + kSpacing);
            sprite->setRotation(static_cast<float>(i));
            scene->addChild(sprite);
        }
        for (int i = 0; i < kLabels; ++i) {
            Label* label = Label::createWithTTF(sampleText(i), "", kTextSize);
            label->setMaxLineWidth(kLineWidth);
            label->setAnchorPoint({0.f, 0.f});
            label->setPosition(20.f, static_cast<float>(i) * 55.f);
            scene->addChild(label);
            glyphs_ += label->getGlyphCount();
        }
        if (withMover_) {
            Sprite* mover = Sprite::createWithSpriteFrame(frame);
            mover->setScale(kMoverScale);
            mover->setPosition(kSpacing * 4, kSpacing * 10);
            mover->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(kMoverLeg, kMoverStep), MoveBy::create(kMoverLeg, -kMoverStep)})));
            scene->addChild(mover);
        }
        Director::instance().runWithScene(scene);
        return true;
    }
    [[nodiscard]] std::size_t glyphs() const { return glyphs_; }

private:
    bool withMover_;
    std::size_t glyphs_ = 0;
};

void BM_GlFrameOfSpritesAndText(benchmark::State& state) {
    std::string error;
    auto runner = DesktopRunner::open({}, error);
    if (!runner) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    BusyScreen screen;
    if (!runner->start(screen)) {
        state.SkipWithError("the scene did not start");
        return;
    }
    // The first frames render every glyph into the atlas; the measure is the steady state.
    for (int warmUp = 0; warmUp < 3; ++warmUp) static_cast<void>(runner->step(kFrame));
    for (auto _ : state) {
        // The screen is still; the measure is the cost of drawing it.
        runner->director().requestRedraw();
        if (!runner->step(kFrame)) break;
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["glyphs"] = static_cast<double>(screen.glyphs());
    state.counters["drawCalls"] = static_cast<double>(runner->director().getLastDrawCalls());
    runner->terminate();
}
BENCHMARK(BM_GlFrameOfSpritesAndText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlFrameOfAMovingSpriteOverAFullScreen(benchmark::State& state) {
    std::string error;
    auto runner = DesktopRunner::open({}, error);
    if (!runner) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    BusyScreen screen(true);
    if (!runner->start(screen)) {
        state.SkipWithError("the scene did not start");
        return;
    }
    auto* gl = dynamic_cast<GlRenderContext*>(runner->renderContext());
    for (int warmUp = 0; warmUp < 3; ++warmUp) static_cast<void>(runner->step(kFrame));
    double pixels = 0;
    for (auto _ : state) {
        if (!runner->step(kFrame)) break;
        glFinish();
        pixels += static_cast<double>(gl->lastFrameArea().area());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixelsPerFrame"] = pixels / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["windowPixels"] = static_cast<double>(gl->pixelWidth()) * gl->pixelHeight();
    runner->terminate();
}
BENCHMARK(BM_GlFrameOfAMovingSpriteOverAFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
