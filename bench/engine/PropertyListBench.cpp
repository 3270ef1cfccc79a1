// Writing and reading back a talk log of 2,000 entries, the size a long-running save reaches.

#include <benchmark/benchmark.h>

#include "bench/engine/BenchFolder.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

constexpr int kLogEntries = 2000;
constexpr int kChoicesPerEntry = 2;

DataMap talkLog() {
    DataList entries;
    entries.reserve(kLogEntries);
    for (int i = 0; i < kLogEntries; ++i) {
        DataList choices;
        for (int c = 0; c < kChoicesPerEntry; ++c) choices.push_back("選択肢" + std::to_string(c));
        entries.push_back(DataMap{
            {"talkTag", i},
            {"talkerTag", i % 4},
            {"text", "おはよう、%sさん。今日は何をするの？ " + std::to_string(i)},
            {"time", std::int64_t{1700000000} + i},
            {"read", i % 2 == 0},
            {"choices", std::move(choices)},
        });
    }
    return DataMap{{"log", std::move(entries)}};
}

void writeLogList(benchmark::State& state) {
    const bench::BenchFolder folder;
    const DataMap log = talkLog();
    const auto file = folder.path() / "LimeLog.plist";
    for (auto _ : state) {
        if (!plist::writeFile(log, file)) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(writeLogList)->Unit(benchmark::kMillisecond);

void readLogList(benchmark::State& state) {
    const bench::BenchFolder folder;
    const auto file = folder.path() / "LimeLog.plist";
    if (!plist::writeFile(talkLog(), file)) state.SkipWithError("write failed");
    for (auto _ : state) {
        const DataMap read = plist::readFile(file);
        if (read.get("log").asList().size() != static_cast<std::size_t>(kLogEntries)) state.SkipWithError("short read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(readLogList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
