// Opening a story event whose script holds 500 lines with its save point at line 450: the scene's
// set-up with the catch-up that replays the 450 lines silently (texts, names, backgrounds, answered
// questions with their reactions, music changes; no save point is written on the way). Run as in a
// frame: the files it writes wait for the frame's end, which is not timed. Goal: under 100 ms headless.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine/BenchFolder.h"
#include "core/EventLog.h"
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
#include "events/EventScene.h"

namespace {

using engine::DataList;
using engine::DataMap;

constexpr int kLines = 500;
constexpr int kSavedLine = 450;
// Every tenth line is a question answered in the earlier visit, every 25th changes the music.
constexpr int kQuestionEvery = 10;
constexpr int kMusicEvery = 25;
constexpr const char* kName = "Duzave";

std::string textOf(int i) { return "%sくん、これは" + std::to_string(i) + "行目のセリフだよ。"; }

DataMap lineOf(int i) {
    DataMap line{{"talkTag", 0}, {"message", textOf(i)}, {"name", "ドゥザヴェ"}, {"backGround", "bg_room"}};
    if (i % kMusicEvery == 0) line.set("eventBgmNumber", 1);
    if (i % kQuestionEvery == kQuestionEvery - 1) {
        line.set("talkTag", talkQuestion);
        line.set("eventQuestionPos", 1);
        line.set("questionList", DataList{DataMap{{"message", "うん"}, {"name", "%s"}, {"heart", 2}},
                                          DataMap{{"message", "ううん"}, {"name", "%s"}, {"heart", -1}}});
        line.set("answerList", DataList{DataMap{{"talkTag", 0}, {"message", "よかった"}},
                                        DataMap{{"talkTag", 0}, {"message", "そっか"}}});
    }
    return line;
}

void BM_OpenEventWithSavePointAtLine450(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::bench::BenchFolder folder;
    engine::HeadlessRunner runner;
    auto& files = engine::FileSystem::instance();
    files.setResourceRoot(MIVANE_SOURCE_DIR);
    files.addSearchPath("res");
    files.setWritablePath(folder.path());
    auto& store = engine::SettingsStore::instance();
    store.open(folder.path());
    store.setString("user_name", "サトル");
    store.setInt("nowTalkCharaId", 0);
    store.setString(std::string("partSelect") + kName, "Part1");
    store.setInt(std::string("talkNowEpisodeNum_") + kName, 1);
    store.setInt(std::string("eventPlayPartNumber") + kName, 0);
    store.setInt(std::string("eventResultPos_") + kName, 0);

    DataList lines;
    for (int i = 0; i < kLines; ++i) lines.push_back(lineOf(i));
    SaveFile::writeWorking(DataMap{{"saveEventLog", DataMap{{"Part1", DataList{lines}}}}},
                           EventLog::fileNameFor(kName));
    SaveFile::writeWorking(
        DataMap{{"saveLimeLog",
                 DataList{DataMap{{"talkTag", talkEvent}, {"message", "1"}, {"eventPart", 0}, {"eventPlayMode", 1}}}}},
        LimeLog::fileNameFor(kName));
    store.setInt(std::string("eventSavePoint_") + kName + "_1_0", kSavedLine);
    store.setString(std::string("eventSaveLastMessage_") + kName + "_1_0",
                    "サトル" + textOf(kSavedLine).substr(std::string("%s").size()));
    store.sync();

    auto& writes = engine::FileWriteQueue::instance();
    for (auto _ : state) {
        // As in a frame: files wait for the frame's end, which is not timed.
        writes.hold();
        EventScene* scene = EventScene::create();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        if (!scene || scene->talkPos <= kSavedLine - 1) state.SkipWithError("the catch-up did not reach line 450");
        engine::AutoreleasePool::instance().drain();
        writes.sync();
        store.sync();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_OpenEventWithSavePointAtLine450)->Unit(benchmark::kMillisecond);
