// Returning from 500 s away: the catch-up flushes after every replayed second, and the frame's one
// store sync then writes the file once. Must stay well under one frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/AppDelegate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr int kNow = 1'800'000'000;
constexpr int kAwaySeconds = 500;
// A gauge that never fills in 500 s, so every second runs its heart step.
constexpr int kRoomyHeartLimit = 1000;

class FixedClock final : public engine::Clock {
public:
    [[nodiscard]] std::int64_t now() const override { return kNow; }
    [[nodiscard]] engine::LocalDate localDate(std::int64_t) const override { return {}; }
};

void BM_CatchUpAfter500SecondsAway(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    std::string pattern = (std::filesystem::temp_directory_path() / "mivane-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    engine::FileSystem::instance().setWritablePath(folder);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.open(folder);
    auto previous = engine::Clock::install(std::make_unique<FixedClock>());
    AppDelegate delegate;

    for (auto _ : state) {
        state.PauseTiming();
        store.setBool("tutorialWakeUp", true);
        store.setInt("backgroundTime", kNow - kAwaySeconds);
        for (const char* name : {"Duzave", "Misaki", "Itsuki", "Mayu"}) {
            store.setInt(std::string("limeReturnTime") + name, kAwaySeconds * 2);
        }
        store.setInt("heartGaugeNum", 0);
        store.setInt("nowHeartLimit", kRoomyHeartLimit);
        store.setInt("heartGaugeRecoveryTime", 0);
        store.sync();
        state.ResumeTiming();

        delegate.timerCalculation();
        store.sync();
    }

    engine::Clock::install(std::move(previous));
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_CatchUpAfter500SecondsAway)->Unit(benchmark::kMillisecond);
