#pragma once
// Shared set-up of the start-up scene tests: the game's own resources (res/ of the source tree), a data
// folder that outlives one headless app so that a second launch can read what the first wrote, and
// small helpers to find the game's layer of the running scene and to play through the prologue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bridges/BridgeRecord.h"
#include "core/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/core/CoreTestKit.h"

namespace startuptest {

inline std::filesystem::path sourceRoot() {
    const char* fromCtest = std::getenv("MIVANE_SOURCE_DIR");
    return fromCtest ? std::filesystem::path(fromCtest) : std::filesystem::current_path();
}

// One process's life on the shipped resources and a given data folder.
class ShippedGame {
public:
    explicit ShippedGame(const std::filesystem::path& dataFolder,
                         engine::Size windowSize = engine::Director::kDefaultDesignSize)
        : app_(options(windowSize)) {
        engine::FileSystem::instance().addSearchPath("res");
        engine::FileSystem::instance().setWritablePath(dataFolder);
        engine::SettingsStore::instance().open(dataFolder);
        coretest::resetGameManager();
        // As the launch sets it: bitmap-font labels.
        GameManager::getInstance()->fontMode = 1;
        BridgeRecord::clear();
    }

    engine::testing::HeadlessApp& app() { return app_; }

    // The game's layer of the running scene (its first child), as a scene class.
    template <class Layer>
    Layer* layer() {
        engine::Scene* scene = app_.runningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front().get());
    }

private:
    static engine::testing::HeadlessApp::Options options(engine::Size windowSize) {
        engine::testing::HeadlessApp::Options options;
        options.windowSize = windowSize;
        options.isolatedFiles = false;
        options.resourceRoot = sourceRoot();
        return options;
    }

    engine::testing::HeadlessApp app_;
};

// A data folder for the whole test, removed after it.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() : dataFolder_(coretest::makeTempFolder("mivane-startup-")) {}
    ~StartupTest() override { std::filesystem::remove_all(dataFolder_); }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    static GameManager& manager() { return *GameManager::getInstance(); }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

private:
    std::filesystem::path dataFolder_;
};

// The prologue's timing, from its first frame: the first picture takes taps from 2.0 s, every page
// tap takes 2.0 s; after the tap on the 13th picture the page fades (1.2 s), the flashback's "fadeIn"
// runs (1.0 s), the typewriter starts 1.0 s later and needs 1.6 s; the white-out takes 1.5 s.
constexpr double kFirstPageSeconds = 2.0;
constexpr double kPageTapSeconds = 2.0;
constexpr int kPageTaps = 13;
constexpr double kLastLineSeconds = 1.2 + 1.0 + 1.0 + 1.6;
constexpr double kWhiteOutSeconds = 1.5;
constexpr double kFrameSeconds = 1.0 / 60.0;
// A couple of frames of slack for the actions' and timelines' frame steps.
constexpr double kSlackSeconds = 3 * kFrameSeconds;

// Taps through the whole prologue from its first frame; the last tap leaves it.
inline void playPrologue(engine::testing::HeadlessApp& app) {
    app.advance(engine::seconds(kFirstPageSeconds + kSlackSeconds));
    for (int page = 0; page < kPageTaps - 1; ++page) {
        app.tap("tapArea");
        app.advance(engine::seconds(kPageTapSeconds + kSlackSeconds));
    }
    app.tap("tapArea");
    app.advance(engine::seconds(kLastLineSeconds + kSlackSeconds));
    app.tap("tapArea");
    app.advance(engine::seconds(kWhiteOutSeconds + kSlackSeconds));
    app.tap("tapArea");
}

}  // namespace startuptest
