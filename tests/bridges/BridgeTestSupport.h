#pragma once
// Shared set-up of the bridge tests: a temporary writable folder (FileSystem and the settings store point
// at it), service settings from chosen environment values, and a clean record of bridge calls, ad
// setting, video kit and stand-in video before and after each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bridges/ADFMovieReward.h"
#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "bridges/ServiceSettings.h"
#include "bridges/StandInVideo.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/MainQueue.h"

namespace bridges_test {

inline const std::vector<const char*> kServiceVariables{
    "MIVANE_LUMBRA_HOST",
    "MIVANE_LUMBRA_SCHEME",
    "MIVANE_LUMBRA_AUTHORIZATION",
    "MIVANE_VIDEO_APP_ID",
    "MIVANE_NEND_BANNER_API_KEY",
    "MIVANE_NEND_BANNER_SPOT_ID",
    "MIVANE_NEND_RECTANGLE_API_KEY",
    "MIVANE_NEND_RECTANGLE_SPOT_ID",
    "MIVANE_NEND_INTERSTITIAL_API_KEY",
    "MIVANE_NEND_INTERSTITIAL_SPOT_ID",
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("mivane-bridges-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder_);
        engine::FileSystem::instance().setWritablePath(folder_);
        engine::SettingsStore::instance().open(folder_);
        for (const char* name : kServiceVariables) ::unsetenv(name);
        ServiceSettings::reload();
        resetBridges();
    }

    void TearDown() override {
        resetBridges();
        for (const char* name : kServiceVariables) ::unsetenv(name);
        ServiceSettings::reload();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Sets service settings through their environment variables.
    static void setServices(const std::vector<std::pair<const char*, std::string>>& values) {
        for (const auto& [name, value] : values) ::setenv(name, value.c_str(), 1);
        ServiceSettings::reload();
    }

    static void drainMainQueue() { engine::MainQueue::instance().drain(); }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }

    static void resetBridges() {
        drainMainQueue();
        BridgeRecord::clear();
        Lumbra::clear();
        Adfurikun::ADFMovieReward::reset();
        StandInVideo::instance().abandon();
    }

    std::filesystem::path folder_;
};

}  // namespace bridges_test
