// One background LIME pass over four heroines whose logs hold 2,000 lines each: when nothing is due,
// and when one line is due (her log gets the line and is left in the game manager for the banner's
// scene, the talk order may change). The pass runs as in a frame, with the file write queue held; the
// frame's end hands the files to the writer thread, timed in the WithFrameSync case. The argument is
// the heroine who is due: 0 is already first in the talk order, 3 moves to the front. The frame
// budget is 16.7 ms. passOneLineDueByLogLength takes the log's length as its argument instead: the
// main thread's share of a due line should stay flat as the log grows (goal: under 2 ms at 10,000).

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "bench/engine/BenchFolder.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeEngine.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"

namespace {

using engine::DataList;
using engine::DataMap;

constexpr int kLogLines = 2000;
constexpr int kShortLog = 100;
constexpr int kLongLog = 10'000;
// Each cold round writes a fresh folder of four long logs: a few rounds are enough.
constexpr int kColdRounds = 5;
constexpr int kLongestLog = 50'000;
constexpr int kLogLengthStep = 10;
constexpr int kFriendsTabScene = 3;
constexpr int kFrontHeroine = 0;
constexpr int kLastHeroine = 3;
constexpr const char* kPlayer = "サトル";

class SilentListener final : public LimeEngine::Listener {
public:
    void showNewMessageBanner(int) override {}
    void playSound(int) override {}
    void refreshUnreadBadge() override {}
};

DataMap line(int i) {
    return DataMap{{talkEntryKey::kMessage, "おはよう、%sくん。今日は何をするの？ " + std::to_string(i)},
                   {talkEntryKey::kTalkTag, talkText},
                   {talkEntryKey::kTalkerTag, i % 2 == 0 ? talkerHeroine : talkerPlayer}};
}

DataMap question() {
    return DataMap{{talkEntryKey::kMessage, "どっちがいい？"},
                   {talkEntryKey::kTalkTag, talkQuestion},
                   {talkEntryKey::kTalkerTag, talkerHeroine},
                   {talkEntryKey::kQuestionList,
                    DataList{DataMap{{"message", "海"}, {"heart", 2}}, DataMap{{"message", "山"}, {"heart", 1}}}},
                   {talkEntryKey::kAnswerList, DataList{"海だね！", "山かあ"}}};
}

// Four unlocked heroines with long logs, each waiting at a question, in a fresh folder.
class LongTalks {
public:
    explicit LongTalks(int logLines = kLogLines) {
        engine::FileSystem::instance().setWritablePath(folder_.path());
        store().open(folder_.path());
        store().setBool("tutorialHowToUseHeart", true);
        store().setInt("nowTalkCharaId", -1);
        GameManager::getInstance()->currentScene = kFriendsTabScene;
        DataList log;
        for (int i = 0; i < logLines; ++i) log.push_back(line(i));
        log_ = DataMap{{LimeLog::kLinesKey, std::move(log)}};
        DataList script;
        script.push_back(question());
        DataMap scripts;
        for (int id = 0; id < Common::kHeroineCount; ++id) {
            const std::string name = Common::getCharacterName(id);
            scripts.set(name, script);
            store().setBool("characterUnlock_" + name, true);
            store().setInt("limeLimePhase_" + name, phaseWaitChoice);
            resetLog(id);
        }
        GameManager::getInstance()->settingMap.set("limeTalkList", std::move(scripts));
        resetOrder();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    static engine::FileWriteQueue& queue() { return engine::FileWriteQueue::instance(); }

    static void resetOrder() {
        (void)SaveFile::writeWorking(DataMap{{LimeOrder::kOrderKey, DataList{0, 1, 2, 3}}}, LimeOrder::kFileName);
    }

    void resetLog(int id) const {
        (void)SaveFile::writeWorking(log_, LimeLog::fileNameFor(Common::getCharacterName(id)));
    }
    // Her log straight on disk, as a previous session left it, one line longer than any this process
    // wrote or read: nothing remembers it parsed.
    void putColdLog(int id) const {
        auto& files = engine::FileSystem::instance();
        const auto path = files.writableFile(LimeLog::fileNameFor(Common::getCharacterName(id)));
        DataMap cold = log_;
        cold[LimeLog::kLinesKey].list().push_back(line(-1));
        if (!path || !files.writeFileAtomically(*path, engine::plist::toXml(cold)))
            throw std::runtime_error("could not write the log");
    }
    // Her question at position 0 is due now.
    void makeDue(int id) const {
        const std::string name = Common::getCharacterName(id);
        resetLog(id);
        resetOrder();
        store().setInt("limeLimePhase_" + name, phaseNextLine);
        store().setInt("talkPos_" + name, 0);
        store().setInt("limeReturnTime" + name, 0);
    }

private:
    engine::bench::BenchFolder folder_;
    DataMap log_;
};

void passNothingDue(benchmark::State& state) {
    const LongTalks talks;
    const LimeEngine lime(kPlayer);
    SilentListener listener;
    for (auto _ : state) lime.runPass(listener);
}
BENCHMARK(passNothingDue)->Unit(benchmark::kMicrosecond);

enum class FrameSync { Untimed, Timed };

// One due line a round for heroine `due`, made due with the queue held outside the timing; the
// frame's syncs that hand the files over follow the pass, timed or not. The writer's own work is
// waited for outside the timing.
void passOneLineDueRounds(benchmark::State& state, const LongTalks& talks, int due, FrameSync frameSync) {
    const LimeEngine lime(kPlayer);
    SilentListener listener;
    const bool timeSyncs = frameSync == FrameSync::Timed;
    for (auto _ : state) {
        state.PauseTiming();
        talks.makeDue(due);
        (void)LongTalks::store().sync();
        (void)LongTalks::queue().flush();
        LongTalks::queue().hold();
        state.ResumeTiming();
        lime.runPass(listener);
        if (!timeSyncs) state.PauseTiming();
        // The frame's end: the hand-over to the writer thread, as the runner does it.
        (void)LongTalks::queue().sync();
        LongTalks::store().handOver();
        if (!timeSyncs) state.ResumeTiming();
    }
}

// The pass itself; the frame's syncs come on top (see the next benchmark).
void passOneLineDue(benchmark::State& state) {
    const LongTalks talks;
    passOneLineDueRounds(state, talks, static_cast<int>(state.range(0)), FrameSync::Untimed);
}
BENCHMARK(passOneLineDue)->Arg(kFrontHeroine)->Arg(kLastHeroine)->Unit(benchmark::kMillisecond);

// The whole frame's share: the pass, then the file queue's and the store's sync.
void passOneLineDueWithFrameSync(benchmark::State& state) {
    const LongTalks talks;
    passOneLineDueRounds(state, talks, static_cast<int>(state.range(0)), FrameSync::Timed);
}
BENCHMARK(passOneLineDueWithFrameSync)->Arg(kFrontHeroine)->Arg(kLastHeroine)->Unit(benchmark::kMillisecond);

// The main thread's share of one due line (the pass and the frame's hand-over) as the log grows:
// 100, 1,000, 10,000 and 50,000 lines.
void passOneLineDueByLogLength(benchmark::State& state) {
    const LongTalks talks(static_cast<int>(state.range(0)));
    passOneLineDueRounds(state, talks, kLastHeroine, FrameSync::Timed);
}
BENCHMARK(passOneLineDueByLogLength)
    ->RangeMultiplier(kLogLengthStep)
    ->Range(kShortLog, kLongestLog)
    ->Unit(benchmark::kMillisecond);

// What the loader does with the logs at the start of a session.
void startSession() { LaunchData::keepLimeLogs(); }

// A fresh folder each round, so that her log is cold; the frame of the pass and its hand-over is timed.
void firstDueLineOfASession(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LongTalks> talks;
        talks.emplace(lines);
        talks->makeDue(kLastHeroine);
        (void)LongTalks::queue().flush();
        talks->putColdLog(kLastHeroine);
        (void)LongTalks::store().sync();
        startSession();
        const LimeEngine lime(kPlayer);
        SilentListener listener;
        LongTalks::queue().hold();
        state.ResumeTiming();
        lime.runPass(listener);
        (void)LongTalks::queue().sync();
        LongTalks::store().handOver();
        state.PauseTiming();
        (void)LongTalks::queue().flush();
        talks.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstDueLineOfASession)
    ->Arg(kLogLines)
    ->Arg(kLongLog)
    ->Arg(kLongestLog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kColdRounds);

}  // namespace
