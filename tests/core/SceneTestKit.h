#pragma once
// Shared set-up of the scene tests: a headless app over the shipped res/ folder (layouts, sheets,
// sounds), a fresh settings store, GameManager, the ad setting, the video kit and the bridge record
// back to a fresh launch, and a scripted random source. show<T>() runs a scene until its entry
// transition has finished and returns its layer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bridges/ADFMovieReward.h"
#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/base/Rand48.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/ScriptedRandomSource.h"
#include "tests/core/CoreTestKit.h"

namespace scenetest {

inline std::filesystem::path sourceRoot() {
    const char* fromCtest = std::getenv("MIVANE_SOURCE_DIR");
    return fromCtest ? std::filesystem::path(fromCtest) : std::filesystem::current_path();
}

inline engine::testing::HeadlessApp::Options appOptions(engine::Size window = engine::Director::kDefaultDesignSize) {
    engine::testing::HeadlessApp::Options options;
    options.resourceRoot = sourceRoot();
    options.windowSize = window;
    return options;
}

class SceneTest : public ::testing::Test {
public:
    explicit SceneTest(engine::Size window = engine::Director::kDefaultDesignSize)
        : app_(std::make_unique<engine::testing::HeadlessApp>(appOptions(window))) {
        engine::FileSystem::instance().addSearchPath("res");
        coretest::resetGameManager();
        Lumbra::clear();
        Adfurikun::ADFMovieReward::reset();
        BridgeRecord::clear();
        auto random = std::make_unique<engine::testing::ScriptedRandomSource>();
        random_ = random.get();
        previousRandom_ = engine::Rand48::install(std::move(random));
    }

    ~SceneTest() override {
        // The app's own random source goes back first, then the app restores the process's.
        engine::Rand48::install(std::move(previousRandom_));
        app_.reset();
        coretest::resetGameManager();
    }

    // Shows a scene directly (as the footer does) and waits until its entry hook has run.
    template <class Scene>
    Common* show(int sceneNumber) {
        GameManager::getInstance()->currentScene = sceneNumber;
        app().run(Scene::createScene());
        app().settle();
        return runningLayer();
    }

    Common* runningLayer() {
        engine::Scene* scene = app().runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Common*>(scene->getChildren().front().get());
    }

    engine::testing::HeadlessApp& app() { return *app_; }
    engine::testing::ScriptedRandomSource& random() { return *random_; }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    static GameManager& manager() { return *GameManager::getInstance(); }
    [[nodiscard]] std::string lastChange() {
        const auto* last = app().sceneChanges().last();
        return last ? last->describe() : "";
    }

private:
    std::unique_ptr<engine::testing::HeadlessApp> app_;
    engine::testing::ScriptedRandomSource* random_ = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom_;
};

}  // namespace scenetest
