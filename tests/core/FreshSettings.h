#pragma once
// Test helper: a fresh settings store in a temporary folder, and a temporary resource root holding
// "res/" for the fixture files a test writes. The process-wide store and file system point at them
// for the helper's life; the game manager's fields that these tests use start from their defaults.

#include <filesystem>
#include <string_view>

#include "core/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/io/TempFolder.h"

namespace test {

class FreshSettings {
public:
    FreshSettings() {
        engine::SettingsStore::instance().open(data_.path());
        auto& files = engine::FileSystem::instance();
        previousRoot_ = files.resourceRoot();
        files.setResourceRoot(resources_.path());
        files.addSearchPath("res");
        files.setWritablePath(data_.path());
        auto* manager = GameManager::getInstance();
        manager->settingMap = {};
        manager->loginGiftPending = false;
        manager->currentScene = 0;
    }
    ~FreshSettings() { engine::FileSystem::instance().setResourceRoot(previousRoot_); }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

    [[nodiscard]] engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    // Writes res/<name> under the temporary resource root.
    void writeResource(std::string_view name, std::string_view bytes) {
        resources_.write(std::string("res/") + std::string(name), bytes);
    }
    [[nodiscard]] const std::filesystem::path& resourceRoot() const { return resources_.path(); }
    // Reads the store back from its file, as the next run would.
    void reopen() { engine::SettingsStore::instance().open(data_.path()); }

private:
    engine::test::TempFolder data_;
    engine::test::TempFolder resources_;
    std::filesystem::path previousRoot_;
};

}  // namespace test
