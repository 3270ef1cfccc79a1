#pragma once
// Shared set-up of the core tests: a headless app whose resource root is a temporary folder of inline
// fixtures (under res/), a fresh writable folder with the settings store opened in it, GameManager
// back to its starting state and the bridge record cleared.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bridges/BridgeRecord.h"
#include "core/GameManager.h"
#include "engine/base/DataValue.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"
#include "engine/testing/HeadlessApp.h"

namespace coretest {

inline std::filesystem::path makeTempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "could not make a temporary folder";
    return pattern;
}

inline void resetGameManager() {
    GameManager& manager = *GameManager::getInstance();
    manager.settingMap.clear();
    manager.saveListMap.clear();
    manager.limeLogMap.clear();
    manager.eventLogMap.clear();
    manager.rectangleAdLoaded = false;
    manager.currentScene = 0;
    manager.fontMode = 0;
    manager.talkCharacterId = GameManager::kNoCharacter;
    manager.loginGiftPending = false;
}

class CoreTest : public ::testing::Test {
protected:
    CoreTest() : resources_(makeTempFolder("mivane-core-res-")) {
        std::filesystem::create_directories(resources_ / "res");
        engine::testing::HeadlessApp::Options options;
        options.resourceRoot = resources_;
        app_ = std::make_unique<engine::testing::HeadlessApp>(options);
        engine::FileSystem::instance().addSearchPath("res");
        resetGameManager();
        BridgeRecord::clear();
    }

    ~CoreTest() override {
        app_.reset();
        std::filesystem::remove_all(resources_);
    }

public:
    // The working copy of a save file as it is on disk now.
    static engine::DataMap working(std::string_view name) {
        auto path = engine::FileSystem::instance().writableFile(name);
        return path ? engine::plist::readFile(*path) : engine::DataMap{};
    }
    static bool workingExists(std::string_view name) {
        auto path = engine::FileSystem::instance().writableFile(name);
        return path && engine::FileSystem::instance().fileExists(*path);
    }

protected:
    engine::testing::HeadlessApp& app() { return *app_; }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    static GameManager& manager() { return *GameManager::getInstance(); }

    void putResource(std::string_view name, const engine::DataMap& root) {
        putResourceText(name, engine::plist::toXml(root));
    }
    void putResourceText(std::string_view name, std::string_view text) {
        ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(resources_ / "res" / name, text));
    }
    void putWorking(std::string_view name, const engine::DataMap& root) {
        putWorkingText(name, engine::plist::toXml(root));
    }
    void putWorkingText(std::string_view name, std::string_view text) {
        auto path = engine::FileSystem::instance().writableFile(name);
        ASSERT_TRUE(path.has_value());
        ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(*path, text));
    }

private:
    std::filesystem::path resources_;
    std::unique_ptr<engine::testing::HeadlessApp> app_;
};

}  // namespace coretest
