// Frames drawn per second by the desktop runner's own loop, in a real window (run it under Xvfb on a
// machine without a display): a still screen whose one-second clock sets the text it already shows
// (goal: 0 drawn after it settled) and a screen with one turning sprite (goal: 60). The counters are
// "drawnPerSecond" and "loopsPerSecond" (frames run, drawn or not); compare the CPU and real time
// columns for the share of a core. Skips itself when no window can open.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/DesktopRunner.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/RotateBy.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr Duration kSettle = seconds(1.0);
constexpr Duration kMeasured = seconds(3.0);
constexpr Duration kClockInterval = seconds(1.0);
constexpr float kTextSize = 28.f;
constexpr float kDegreesPerTurn = 360.f;
constexpr Duration kTurn = seconds(2.0);
constexpr Vec2 kCentre{320.f, 568.f};
constexpr Size kSpriteSize{120.f, 120.f};

// A scene with a clock label; `animated` adds a sprite that turns for ever. It notes the frame
// counters once the screen has settled.
class MeasuredScreen : public Application {
public:
    explicit MeasuredScreen(bool animated) : animated_(animated) {}

    bool onLaunch() override {
        Scene* scene = Scene::create();
        Label* clock = Label::createWithTTF("12:00", "", kTextSize);
        clock->setPosition(kCentre);
        scene->addChild(clock);
        scene->schedule(
            "clock", [clock](float) { clock->setString("12:00"); }, kClockInterval);
        if (animated_) {
            Sprite* sprite = Sprite::create();
            sprite->setContentSize(kSpriteSize);
            sprite->setPosition(kCentre);
            sprite->runAction(RepeatForever::create(RotateBy::create(kTurn, kDegreesPerTurn)));
            scene->addChild(sprite);
        }
        scene->scheduleOnce(
            "settled",
            [this](float) {
                drawnAtSettle_ = Director::instance().getDrawnFrameCount();
                loopsAtSettle_ = Director::instance().getFrameCount();
            },
            kSettle);
        Director::instance().runWithScene(scene);
        return true;
    }

    std::uint64_t drawnAtSettle_ = 0;
    std::uint64_t loopsAtSettle_ = 0;

private:
    bool animated_;
};

void measure(benchmark::State& state, bool animated) {
    for (auto _ : state) {
        std::string error;
        DesktopRunner::Options options;
        options.stopAfter = kSettle + kMeasured;
        auto runner = DesktopRunner::open(options, error);
        if (!runner) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        MeasuredScreen screen(animated);
        if (runner->run(screen) != 0) {
            state.SkipWithError("the run failed");
            return;
        }
        const double seconds = kMeasured.asSeconds();
        state.counters["drawnPerSecond"] =
            static_cast<double>(runner->director().getDrawnFrameCount() - screen.drawnAtSettle_) / seconds;
        state.counters["loopsPerSecond"] =
            static_cast<double>(runner->director().getFrameCount() - screen.loopsAtSettle_) / seconds;
    }
}

void BM_StillScreen(benchmark::State& state) { measure(state, false); }
void BM_TurningSprite(benchmark::State& state) { measure(state, true); }
BENCHMARK(BM_StillScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurningSprite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
