// Memory over a session of play: a returning player at home on the friends tab, then twenty talk rooms
// opened and left and twenty story events of the shipped story played a little and left by the
// loading screen, as the player goes. Headless (virtual clock, taps by name) but with the real texture
// loader, so every picture is decoded and uploaded into a GL context of a hidden window (run it under
// Xvfb with Mesa's software GL on a machine without a display; it skips itself without one).
//
// After each step it prints the live textures (count and bytes), the heap in use and the resident
// size. Goals: resident at home at most 110 MiB in the window (the window adds the fonts' glyphs and
// the drawing), and at the end within 10 % of home ("growthPercent").

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/Loading.h"
#include "engine/app/GlContextLife.h"
#include "engine/app/SdlImageTextureLoader.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/HeadlessApp.h"
#include "events/EventScene.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tabs/TabTalks.h"

namespace {

constexpr int kTalkRooms = 20;
constexpr int kEvents = 20;
constexpr int kEpisodes = 3;
constexpr int kPartsPerEpisode = 2;
constexpr int kPagesPerEvent = 5;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kPercent = 100.0;
constexpr int kHiddenWindowSide = 64;
// Long enough for the loading screen's gauge and its fade.
constexpr double kLoadingSeconds = 4.0;
constexpr double kLookSeconds = 1.0;

// A GL context in a hidden window, for the texture loader's uploads; the frames draw nothing.
class HiddenGlContext {
public:
    HiddenGlContext() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window_ = SDL_CreateWindow("memory", 0, 0, kHiddenWindowSide, kHiddenWindowSide,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) engine::GlContextLife::set(true);
    }
    ~HiddenGlContext() {
        engine::GlContextLife::set(false);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    HiddenGlContext(const HiddenGlContext&) = delete;
    HiddenGlContext& operator=(const HiddenGlContext&) = delete;
    [[nodiscard]] bool ready() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

struct Sample {
    engine::TextureCache::Usage textures;
    std::size_t heap = 0;
    std::size_t resident = 0;
};

Sample sample() {
    Sample s;
    s.textures = engine::TextureCache::instance().usage();
    s.heap = mallinfo2().uordblks;
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, pages = 0;
    statm >> size >> pages;
    s.resident = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return s;
}

// One line a step; `milliseconds` is the step's wall time (mostly decoding what was let go before).
void report(const std::string& step, const Sample& s, double milliseconds) {
    std::printf("%-28s %6.0f ms  textures %3zu %7.1f MiB  heap %7.1f MiB  resident %7.1f MiB\n", step.c_str(),
                milliseconds, s.textures.textures, static_cast<double>(s.textures.bytes) / kMiB,
                static_cast<double>(s.heap) / kMiB, static_cast<double>(s.resident) / kMiB);
}

template <class Step>
double millisecondsOf(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class Session {
public:
    explicit Session(engine::testing::HeadlessApp& app) : app_(app) {}

    void show(int sceneNumber, engine::Scene* scene) {
        GameManager::getInstance()->currentScene = sceneNumber;
        app_.run(scene);
        app_.settle();
        app_.advance(engine::seconds(kLookSeconds));
    }

    void openTalkRoom(int heroine) {
        store().setInt("nowTalkCharaId", heroine);
        show(Common::kSceneLimeTalk, LimeTalk::createScene());
    }

    // What the talk room writes before it switches to an event, then a few pages of it.
    void playEvent(int heroine, int episode, int part) {
        const std::string name = Common::getCharacterName(heroine);
        store().setInt("nowTalkCharaId", heroine);
        store().setString("partSelect" + name, "Part" + std::to_string(episode));
        store().setInt("eventTalkNum" + name, episode);
        store().setInt("eventPlayPartNumber" + name, part);
        store().setInt("talkNowEpisodeNum_" + name, episode);
        show(Common::kSceneEvent, EventScene::createScene());
        for (int page = 0; page < kPagesPerEvent; ++page) {
            app_.advance(engine::seconds(kLookSeconds));
            if (app_.tryFindNode("textSendBtn")) app_.tap("textSendBtn");
        }
    }

    // Back to the talk room by the loading screen, as the event's end goes.
    void leaveEvent() {
        GameManager::getInstance()->currentScene = Common::kSceneLimeTalk;
        app_.run(Loading::createScene());
        app_.advance(engine::seconds(kLoadingSeconds));
        app_.settle();
    }

    void leaveToTalks() { show(Common::kSceneTalks, TabTalks::createScene()); }

private:
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    engine::testing::HeadlessApp& app_;
};

void BM_SessionOfTwentyTalkRoomsAndTwentyEvents(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    HiddenGlContext gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        engine::testing::HeadlessApp::Options options;
        options.resourceRoot = MIVANE_SOURCE_DIR;
        engine::testing::HeadlessApp app(options);
        engine::FileSystem::instance().addSearchPath("res");
        engine::TextureCache::instance().setLoader(std::make_unique<engine::SdlImageTextureLoader>());
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        auto& store = engine::SettingsStore::instance();
        store.setString("user_name", "さとる");
        store.setBool("tutorialWakeUp", true);
        store.setBool("tutorialHowToUseHeart", true);
        store.flush();

        Session session(app);
        const double homeTime = millisecondsOf([&] { session.show(Common::kSceneFriends, TabFriends::createScene()); });
        const Sample home = sample();
        report("home", home, homeTime);
        for (int room = 0; room < kTalkRooms; ++room) {
            const double time = millisecondsOf([&] {
                session.openTalkRoom(room % Common::kHeroineCount);
                session.leaveToTalks();
            });
            report("talk room " + std::to_string(room + 1) + " left", sample(), time);
        }
        for (int event = 0; event < kEvents; ++event) {
            const int heroine = event / (kEpisodes * kPartsPerEpisode) % Common::kHeroineCount;
            const int episode = event / kPartsPerEpisode % kEpisodes + 1;
            const double time = millisecondsOf([&] {
                session.playEvent(heroine, episode, event % kPartsPerEpisode);
                session.leaveEvent();
                session.leaveToTalks();
            });
            report("event " + std::to_string(event + 1) + " left", sample(), time);
        }
        const Sample end = sample();
        state.counters["homeResidentMiB"] = static_cast<double>(home.resident) / kMiB;
        state.counters["endResidentMiB"] = static_cast<double>(end.resident) / kMiB;
        state.counters["growthPercent"] =
            (static_cast<double>(end.resident) / static_cast<double>(home.resident) - 1.0) * kPercent;
        state.counters["homeTextureMiB"] = static_cast<double>(home.textures.bytes) / kMiB;
        state.counters["endTextureMiB"] = static_cast<double>(end.textures.bytes) / kMiB;
        engine::TextureCache::instance().setLoader(nullptr);
    }
}
BENCHMARK(BM_SessionOfTwentyTalkRoomsAndTwentyEvents)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
