// The LIME talk room over a long log. Opening: the room's set-up with the rebuild of a log of 2,000
// lines in one episode (every line gets its cell). A frame: update and draw on the null backend of a
// room scrolled to the middle of its list, for logs of 200, 2,000 and 20,000 lines; rows out of sight
// must cost nothing, so the frame stays flat. Goals: opening under 100 ms, a frame under 2 ms, headless.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine/BenchFolder.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataList;
using engine::DataMap;

constexpr int kOpeningLines = 2000;
constexpr const char* kName = "Duzave";

DataMap lineOf(int i) {
    if (i == 0) return DataMap{{"message", "1"}, {"talkTag", talkText}, {"talkerTag", talkerTitleBar}};
    return DataMap{{"message", "%sくん、これは" + std::to_string(i) + "行目のトークだよ。"},
                   {"talkTag", talkText},
                   {"talkerTag", i % 2 == 0 ? talkerHeroine : talkerPlayer}};
}

// A fresh folder with the shipped resources and Duzave's log of `lines` lines, her talk at its end.
class LongRoom {
public:
    explicit LongRoom(int lines) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        auto& files = engine::FileSystem::instance();
        files.setResourceRoot(MIVANE_SOURCE_DIR);
        files.addSearchPath("res");
        files.setWritablePath(folder_.path());
        auto& store = engine::SettingsStore::instance();
        store.open(folder_.path());
        store.setString("user_name", "サトル");
        store.setInt("nowTalkCharaId", 0);
        store.setBool("tutorialEventScene", true);
        store.setInt(std::string("limeLimePhase_") + kName, phaseNextLine);
        DataList log;
        for (int i = 0; i < lines; ++i) log.push_back(lineOf(i));
        SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, log}}, LimeLog::fileNameFor(kName));
        store.sync();
    }

private:
    engine::bench::BenchFolder folder_;
};

void BM_OpenRoomOf2000Lines(benchmark::State& state) {
    engine::HeadlessRunner runner;
    const LongRoom room(kOpeningLines);
    auto& writes = engine::FileWriteQueue::instance();
    for (auto _ : state) {
        writes.hold();
        LimeTalk* talk = LimeTalk::create();
        benchmark::DoNotOptimize(talk);
        state.PauseTiming();
        if (!talk || talk->listView->getItemCount() < kOpeningLines) state.SkipWithError("not every line got its cell");
        engine::AutoreleasePool::instance().drain();
        writes.sync();
        engine::SettingsStore::instance().sync();
        state.ResumeTiming();
    }
}

void BM_FrameScrolledToTheMiddle(benchmark::State& state) {
    engine::HeadlessRunner runner;
    const LongRoom room(static_cast<int>(state.range(0)));
    engine::Director& director = runner.director();
    engine::Scene* scene = LimeTalk::createScene();
    director.runWithScene(scene);
    engine::NullRenderBackend backend;
    const auto step = engine::seconds(engine::Director::kDefaultFrameInterval);
    director.mainLoop(step, &backend);
    auto* talk = dynamic_cast<LimeTalk*>(scene->getChildren().front().get());
    const engine::Size inner = talk->listView->getInnerContainerSize();
    const engine::Size view = talk->listView->getContentSize();
    talk->listView->setInnerContainerPosition({0.0f, -(inner.height - view.height) / 2.0f});
    for (auto _ : state) {
        director.requestRedraw();
        director.mainLoop(step, &backend);
    }
    state.counters["drawCalls"] = static_cast<double>(backend.drawCallCount());
}

}  // namespace

BENCHMARK(BM_OpenRoomOf2000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameScrolledToTheMiddle)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
