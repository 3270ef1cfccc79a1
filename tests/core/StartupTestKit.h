#pragma once
// The start-up layer over the core kit: the game's own resources (res/ of the source tree) and a data
// folder that outlives one headless app, so that a second launch can read what the first wrote; one
// process's life on them, and a helper that plays through the prologue. The fixture owns the data
// folder; each process owns its app.

#include <gtest/gtest.h>

#include <filesystem>

#include "bridges/BridgeRecord.h"
#include "core/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/core/CoreTestKit.h"

namespace startuptest {

// One process's life on the shipped resources and a given data folder, before the launch has set
// anything.
class ShippedProcess {
public:
    explicit ShippedProcess(const std::filesystem::path& dataFolder,
                            engine::Size windowSize = engine::Director::kDefaultDesignSize)
        : app_(options(windowSize)) {
        engine::FileSystem::instance().setWritablePath(dataFolder);
        engine::SettingsStore::instance().open(dataFolder);
        coretest::resetGameManager();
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
        options.resourceRoot = coretest::sourceRoot();
        return options;
    }

    engine::testing::HeadlessApp app_;
};

// The same with what the launch sets already set, for tests that open a start-up scene directly.
class ShippedGame : public ShippedProcess {
public:
    explicit ShippedGame(const std::filesystem::path& dataFolder,
                         engine::Size windowSize = engine::Director::kDefaultDesignSize)
        : ShippedProcess(dataFolder, windowSize) {
        engine::FileSystem::instance().addSearchPath("res");
        // Bitmap-font labels.
        GameManager::getInstance()->fontMode = kBitmapFontMode;
    }

private:
    static constexpr int kBitmapFontMode = 1;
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
