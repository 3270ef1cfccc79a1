// One frame (update + draw on the null backend) of a scene holding a list view of N rows. The cost
// must not grow with the rows scrolled out of sight: compare 10 rows with 1,000.

#include <benchmark/benchmark.h>

#include "engine/render/NullRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Size kView{640.f, 800.f};
constexpr float kRowHeight = 120.f;

void listViewFrame(benchmark::State& state) {
    engine::Director director;
    engine::NullRenderBackend backend;
    engine::Scene* scene = engine::Scene::create();
    engine::ListView* list = engine::ListView::create(kView);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Panel* row = engine::Panel::create(engine::Size(kView.width, kRowHeight));
        row->setBackgroundColor(engine::Color3B::kWhite);
        engine::Text* text = engine::Text::create("row " + std::to_string(i), "", 24.f);
        text->setPosition(kView.width / 2, kRowHeight / 2);
        row->addChild(text);
        list->pushBackCustomItem(row);
    }
    list->jumpToBottom();
    scene->addChild(list);
    director.runWithScene(scene);
    const auto step = engine::seconds(engine::Director::kDefaultFrameInterval);
    director.mainLoop(step, &backend);
    for (auto _ : state) director.mainLoop(step, &backend);
    state.counters["drawCalls"] = static_cast<double>(backend.drawCallCount());
}

}  // namespace

BENCHMARK(listViewFrame)->Arg(10)->Arg(1000);
