#pragma once
// The one way a core test starts from a fresh game state. FreshGameTest is the base: a headless app
// (its own writable folder with the settings store opened in it), the resource search path "res",
// GameManager back to its starting state and the bridge record cleared; it owns the app and, when
// asked, the resource folder, and removes both after the test. CoreTest puts the resources in a
// temporary folder of inline fixtures; the scene and start-up kits layer on the same helpers.

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "tests/SourceRoot.h"

namespace coretest {

inline std::filesystem::path makeTempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "could not make a temporary folder";
    return pattern;
}

// The source tree, whose res/ holds the shipped resources.
inline std::filesystem::path sourceRoot() { return testsupport::sourceRoot(); }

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

class FreshGameTest : public ::testing::Test {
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

    engine::testing::HeadlessApp& app() { return *app_; }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    static GameManager& manager() { return *GameManager::getInstance(); }
    // Reads the store back from its file, as the next run would.
    static void reopenStore() { store().open(engine::FileSystem::instance().writablePath()); }

protected:
    enum class ResourceRoot { Borrowed, Owned };

    explicit FreshGameTest(const engine::testing::HeadlessApp::Options& options,
                           ResourceRoot resources = ResourceRoot::Borrowed)
        : ownedResources_(resources == ResourceRoot::Owned ? options.resourceRoot : std::filesystem::path()),
          app_(std::make_unique<engine::testing::HeadlessApp>(options)) {
        engine::FileSystem::instance().addSearchPath("res");
        resetGameManager();
        BridgeRecord::clear();
    }

    ~FreshGameTest() override {
        app_.reset();
        resetGameManager();
        if (!ownedResources_.empty()) std::filesystem::remove_all(ownedResources_);
    }

private:
    std::filesystem::path ownedResources_;
    std::unique_ptr<engine::testing::HeadlessApp> app_;
};

// Resources from inline fixtures the test writes into a temporary res/ folder.
class CoreTest : public FreshGameTest {
protected:
    CoreTest() : FreshGameTest(inlineResources(), ResourceRoot::Owned) {}

    void putResource(std::string_view name, const engine::DataMap& root) {
        putResourceText(name, engine::plist::toXml(root));
    }
    void putResourceText(std::string_view name, std::string_view text) {
        ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(
            engine::FileSystem::instance().resourceRoot() / "res" / name, text));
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
    static engine::testing::HeadlessApp::Options inlineResources() {
        engine::testing::HeadlessApp::Options options;
        options.resourceRoot = makeTempFolder("mivane-core-res-");
        std::filesystem::create_directories(options.resourceRoot / "res");
        return options;
    }
};

}  // namespace coretest
