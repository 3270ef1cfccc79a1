// Writing and reading back a talk log of 2,000 entries, the size a long-running save reaches. Reading
// a file that is unchanged since we last wrote or read it is served from memory; parsing shows what a
// file changed behind our back costs.

#include <benchmark/benchmark.h>

#include "bench/engine/BenchFolder.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

constexpr int kLogEntries = 2000;
constexpr int kChoicesPerEntry = 2;

// Builds the same log on each call, as every field derives from the index: entry 5 gets talkerTag
// 1, time 1700000005, read false and two choices.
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

// The log is built once before the loop, so the timing covers only writeFile, which targets the
// same path in each iteration.
void writeLogList(benchmark::State& state) {
    const bench::BenchFolder folder;
    const DataMap log = talkLog();
    const auto file = folder.path() / "LimeLog.plist";
    for (auto _ : state) {
        if (!plist::writeFile(log, file)) state.SkipWithError("write failed");
    }
    // Counts entries rather than files, so the reported rate is entries per second: 10 iterations
    // give 20,000 items.
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(writeLogList)->Unit(benchmark::kMillisecond);

void readLogList(benchmark::State& state) {
    const bench::BenchFolder folder;
    const auto file = folder.path() / "LimeLog.plist";
    // This write in the same process comes before the first timed read, which is what lets the
    // loop measure reads served from memory.
    if (!plist::writeFile(talkLog(), file)) state.SkipWithError("write failed");
    for (auto _ : state) {
        const DataMap read = plist::readFile(file);
        if (read.get("log").asList().size() != static_cast<std::size_t>(kLogEntries)) state.SkipWithError("short read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(readLogList)->Unit(benchmark::kMillisecond);

// Parses a string encoded before the loop, so neither the encoding nor reading a file is part of
// the time.
void parseLogList(benchmark::State& state) {
    const std::string xml = plist::toXml(talkLog());
    for (auto _ : state) {
        const DataMap read = plist::parse(xml, "LimeLog.plist");
        // The size check is inside the timing but only compares a count; it makes a truncated
        // result fail the benchmark instead of looking fast.
        if (read.get("log").asList().size() != static_cast<std::size_t>(kLogEntries)) state.SkipWithError("short read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(parseLogList)->Unit(benchmark::kMillisecond);

void encodeLogList(benchmark::State& state) {
    const DataMap log = talkLog();
    // DoNotOptimize keeps the otherwise unused string from being optimized away; creating and
    // freeing it are both timed.
    for (auto _ : state) benchmark::DoNotOptimize(plist::toXml(log));
    state.SetItemsProcessed(state.iterations() * kLogEntries);
}
BENCHMARK(encodeLogList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
