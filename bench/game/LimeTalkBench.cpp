// The LIME talk room over a long log, built the way the game builds it: the log lies cold on disk (read
// by this process only behind the loader, as at every launch), the room is made and slid in from a
// running scene as the talks tab does, and left again by the header's way back, frame by frame on the
// null backend. Logs of 2,000 and 20,000 lines, in one episode or split into five (the room shows the
// newest two, behind a "load older" row).
// Opening: the room's set-up and every frame until its slide has ended (goal: under 100 ms at 20,000
// lines). Leaving: every frame until the room is gone; the counter longestFrameMs is the worst one
// (goal: no frame over 16.7 ms). Scrolling: a frame of a finger dragging through the middle of the
// list, "load older" tapped in a room of five episodes, a finger coming down and lifting in the middle, and a frame of
// a room scrolled to the middle (rows out of sight must cost nothing).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench/engine/BenchFolder.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SettingData.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataList;
using engine::DataMap;

constexpr const char* kName = "Duzave";
constexpr int kPastTheScript = 1'000'000;
// The desktop game's labels, as its launch sets them.
constexpr int kBitmapFontMode = 1;
constexpr int kOneEpisode = 1;
constexpr int kFiveEpisodes = 5;
constexpr auto kSlide = engine::seconds(0.3);
constexpr auto kFrame = engine::seconds(engine::Director::kDefaultFrameInterval);
// Frames enough for any slide to end and the outgoing scene to go.
constexpr int kMaxSceneFrames = 120;
constexpr int kScrollFrames = 60;
constexpr float kDragStep = 40.0f;
constexpr int kMiddleRoomLines[] = {200, 2000, 20000};

// Line i of a log of `lines` lines in `episodes` episodes: each episode opens with its title bar.
DataMap lineOf(int i, int lines, int episodes) {
    const int perEpisode = lines / episodes;
    if (i % perEpisode == 0) {
        return DataMap{{talkEntryKey::kMessage, std::to_string(i / perEpisode + 1)},
                       {talkEntryKey::kTalkTag, talkText},
                       {talkEntryKey::kTalkerTag, talkerTitleBar}};
    }
    return DataMap{{talkEntryKey::kMessage, "%sくん、これは" + std::to_string(i) + "行目のトークだよ。"},
                   {talkEntryKey::kTalkTag, talkText},
                   {talkEntryKey::kTalkerTag, i % 2 == 0 ? talkerHeroine : talkerPlayer}};
}

// The cells the room shows for such a log: the newest two episodes and the spacer, plus the "load
// older" row when there are more.
std::size_t cellsShown(int lines, int episodes) {
    const int perEpisode = lines / episodes;
    const int shown = episodes > 2 ? 2 * perEpisode : lines;
    return static_cast<std::size_t>(shown) + (episodes > 2 ? 2 : 1);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A fresh folder holding Duzave's log of `lines` lines, written straight to disk as a previous session
// left it, her talk at its end; the shipped resources and setting data. A runner on the null backend
// shows a plain scene, as the talks tab would stand before her row is tapped.
class LongRoom {
public:
    LongRoom(int lines, int episodes) : runner_(std::make_unique<engine::NullRenderBackend>()) {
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
        // Past the end of her script: the room's ticks post nothing while it is measured.
        store.setInt(std::string("talkPos_") + kName, kPastTheScript);
        store.sync();
        GameManager::getInstance()->settingMap = SettingData::loadResource().data();
        GameManager::getInstance()->fontMode = kBitmapFontMode;
        DataList log;
        for (int i = 0; i < lines; ++i) log.push_back(lineOf(i, lines, episodes));
        const auto path = files.writableFile(LimeLog::fileNameFor(kName));
        if (!path || !files.writeFileAtomically(*path, engine::plist::toXml(DataMap{{LimeLog::kLinesKey, log}})))
            throw std::runtime_error("could not write the log");
        // What the loader does at every launch: the log is read there, before any room opens.
        LaunchData::keepLimeLogs();
        runner_.director().runWithScene(engine::Scene::create());
        frame();
    }
    // The writer is done with the folder before it goes.
    ~LongRoom() {
        engine::SettingsStore::instance().sync();
        engine::FileWriteQueue::instance().flush();
    }
    LongRoom(const LongRoom&) = delete;
    LongRoom& operator=(const LongRoom&) = delete;

    // One frame as the desktop runner runs it; its length in milliseconds.
    double frame() {
        const auto start = std::chrono::steady_clock::now();
        runner_.runFrame(kFrame);
        return millisecondsSince(start);
    }
    // Frames until no scene change is under way; the longest one.
    double framesUntilSettled() {
        double longest = 0.0;
        auto& director = runner_.director();
        for (int n = 0; n < kMaxSceneFrames && (director.isInTransition() || director.hasPendingSceneChange()); ++n)
            longest = std::max(longest, frame());
        return longest;
    }
    // The room made and slid in as the talks tab does it.
    LimeTalk* open() {
        engine::Scene* scene = LimeTalk::createScene();
        runner_.director().replaceScene(engine::Transition::slideInFromRight(kSlide, scene));
        return dynamic_cast<LimeTalk*>(scene->getChildren().front().get());
    }
    // Back to a plain scene as the header's way back slides to the talks tab.
    void leave() {
        runner_.director().replaceScene(engine::Transition::slideInFromLeft(kSlide, engine::Scene::create()));
    }
    // The writer's work stays out of the frames it follows.
    static void settleDisk() { engine::FileWriteQueue::instance().settle(); }
    engine::HeadlessRunner& runner() { return runner_; }

private:
    engine::bench::BenchFolder folder_;
    engine::HeadlessRunner runner_;
};

void BM_OpenRoomCold(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int episodes = static_cast<int>(state.range(1));
    double longest = 0.0;
    double making = 0.0;
    double entering = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LongRoom> room;
        room.emplace(lines, episodes);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        LimeTalk* talk = room->open();
        making = std::max(making, millisecondsSince(start));
        // The tap's frame makes the room; its first frame in the running scene follows, then the slide's.
        const double firstFrame = room->frame();
        entering = std::max(entering, firstFrame);
        longest = std::max({longest, making + firstFrame, room->framesUntilSettled()});
        state.PauseTiming();
        const std::size_t cells = talk->listView->getItemCount();
        LongRoom::settleDisk();
        room.reset();
        if (cells != cellsShown(lines, episodes)) {
            state.SkipWithError(("the room shows " + std::to_string(cells) + " cells").c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["makingMs"] = making;
    state.counters["firstFrameMs"] = entering;
}

void BM_LeaveRoom(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int episodes = static_cast<int>(state.range(1));
    double longest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LongRoom> room;
        room.emplace(lines, episodes);
        room->open();
        room->framesUntilSettled();
        LongRoom::settleDisk();
        state.ResumeTiming();
        room->leave();
        longest = std::max(longest, room->framesUntilSettled());
        // The room goes with the frame's autorelease pool at the latest.
        longest = std::max(longest, room->frame());
        state.PauseTiming();
        LongRoom::settleDisk();
        room.reset();
        state.ResumeTiming();
    }
    state.counters["longestFrameMs"] = longest;
}

void BM_DragThroughRoom(benchmark::State& state) {
    LongRoom room(static_cast<int>(state.range(0)), kOneEpisode);
    LimeTalk* talk = room.open();
    room.framesUntilSettled();
    LongRoom::settleDisk();
    engine::ListView* list = talk->listView;
    const engine::Size inner = list->getInnerContainerSize();
    const engine::Size view = list->getContentSize();
    float y = -(inner.height - view.height) / 2.0f;
    double longest = 0.0;
    int n = 0;
    for (auto _ : state) {
        // A finger moving the content a step a frame, one way then back.
        y += (n++ / kScrollFrames) % 2 == 0 ? kDragStep : -kDragStep;
        list->setInnerContainerPosition({0.0f, y});
        longest = std::max(longest, room.frame());
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["drawCalls"] = static_cast<double>(room.runner().director().getLastDrawCalls());
}

// "Load older" tapped at the top of a room of five episodes: the frames of the tap, which builds the
// room's list again with one more episode.
void BM_LoadOlder(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    double longest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LongRoom> room;
        room.emplace(lines, kFiveEpisodes);
        LimeTalk* talk = room->open();
        room->framesUntilSettled();
        LongRoom::settleDisk();
        talk->listView->jumpToTop();
        room->frame();
        auto* button = dynamic_cast<engine::Widget*>(talk->listView->getItem(1)->getChildByName("loadOlder"));
        const engine::Vec2 at = button->getWorldCenter();
        state.ResumeTiming();
        room->runner().queueInput(engine::InputEvent::touch(engine::InputEvent::Type::TouchBegan, at));
        longest = std::max(longest, room->frame());
        room->runner().queueInput(engine::InputEvent::touch(engine::InputEvent::Type::TouchEnded, at));
        longest = std::max(longest, room->frame());
        state.PauseTiming();
        const std::size_t cells = talk->listView->getItemCount();
        LongRoom::settleDisk();
        room.reset();
        if (cells != cellsShown(lines, kFiveEpisodes) + static_cast<std::size_t>(lines / kFiveEpisodes)) {
            state.SkipWithError(("the room shows " + std::to_string(cells) + " cells").c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["longestFrameMs"] = longest;
}

// A finger coming down on the middle of a long room and lifting again: the frames that deliver it
// (a touch looks for its listeners through the whole scene).
void BM_TouchInRoom(benchmark::State& state) {
    LongRoom room(static_cast<int>(state.range(0)), kOneEpisode);
    LimeTalk* talk = room.open();
    room.framesUntilSettled();
    LongRoom::settleDisk();
    const engine::Rect view = talk->listView->getWorldViewRect();
    const engine::Vec2 middle{view.origin.x + view.size.width / 2.0f, view.origin.y + view.size.height / 2.0f};
    double longest = 0.0;
    for (auto _ : state) {
        room.runner().queueInput(engine::InputEvent::touch(engine::InputEvent::Type::TouchBegan, middle));
        longest = std::max(longest, room.frame());
        room.runner().queueInput(engine::InputEvent::touch(engine::InputEvent::Type::TouchCancelled, middle));
        longest = std::max(longest, room.frame());
    }
    state.counters["longestFrameMs"] = longest;
}

void BM_FrameScrolledToTheMiddle(benchmark::State& state) {
    LongRoom room(static_cast<int>(state.range(0)), kOneEpisode);
    LimeTalk* talk = room.open();
    room.framesUntilSettled();
    LongRoom::settleDisk();
    const engine::Size inner = talk->listView->getInnerContainerSize();
    const engine::Size view = talk->listView->getContentSize();
    talk->listView->setInnerContainerPosition({0.0f, -(inner.height - view.height) / 2.0f});
    for (auto _ : state) {
        room.runner().director().requestRedraw();
        room.frame();
    }
    state.counters["drawCalls"] = static_cast<double>(room.runner().director().getLastDrawCalls());
}

void roomSizes(benchmark::internal::Benchmark* bench) {
    for (const int lines : {2000, 20000})
        for (const int episodes : {kOneEpisode, kFiveEpisodes}) bench->Args({lines, episodes});
}

void middleRooms(benchmark::internal::Benchmark* bench) {
    for (const int lines : kMiddleRoomLines) bench->Arg(lines);
}

}  // namespace

BENCHMARK(BM_OpenRoomCold)->Apply(roomSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LeaveRoom)->Apply(roomSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DragThroughRoom)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOlder)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TouchInRoom)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameScrolledToTheMiddle)->Apply(middleRooms)->Unit(benchmark::kMicrosecond);
