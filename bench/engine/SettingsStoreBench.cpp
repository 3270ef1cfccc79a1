// The settings store at the size the game reaches (300 keys): one frame's flush and sync, a whole
// catch-up of flushes in one frame, and opening the store at launch.

#include <benchmark/benchmark.h>

#include "bench/engine/BenchFolder.h"
#include "engine/io/SettingsStore.h"

namespace engine {
namespace {

constexpr int kKeys = 300;
constexpr int kOneFlush = 1;
constexpr int kCatchUpFlushes = 500;

// A mix of the four setting types, like the game's schema.
void fill(SettingsStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "setting" + std::to_string(i);
        switch (i % 4) {
            case 0:
                store.setInt(key, i);
                break;
            case 1:
                store.setBool(key, i % 3 == 0);
                break;
            case 2:
                store.setFloat(key, i * 0.5);
                break;
            default:
                store.setString(key, "名前" + std::to_string(i));
                break;
        }
    }
}

// Frames of a filled store: each changes a key and flushes `flushesPerFrame` times, then syncs once.
void flushFrames(benchmark::State& state, int flushesPerFrame) {
    const bench::BenchFolder folder;
    SettingsStore store;
    store.open(folder.path());
    fill(store);
    int tick = 0;
    for (auto _ : state) {
        for (int flush = 0; flush < flushesPerFrame; ++flush) {
            store.setInt("setting0", ++tick);
            store.flush();
        }
        if (!store.sync()) state.SkipWithError("sync failed");
    }
    state.counters["writes"] = store.fileWrites();
}

void flushAndSyncStore(benchmark::State& state) { flushFrames(state, kOneFlush); }
BENCHMARK(flushAndSyncStore)->Unit(benchmark::kMillisecond);

// 500 seconds of catch-up, each second changing a key and flushing, then the frame's one sync.
void catchUpFrame(benchmark::State& state) { flushFrames(state, kCatchUpFlushes); }
BENCHMARK(catchUpFrame)->Unit(benchmark::kMillisecond);

void openStore(benchmark::State& state) {
    const bench::BenchFolder folder;
    {
        SettingsStore writer;
        writer.open(folder.path());
        fill(writer);
        writer.flush();
        if (!writer.sync()) state.SkipWithError("sync failed");
    }
    for (auto _ : state) {
        SettingsStore store;
        store.open(folder.path());
        if (store.values().size() != static_cast<std::size_t>(kKeys)) state.SkipWithError("short read");
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(openStore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
