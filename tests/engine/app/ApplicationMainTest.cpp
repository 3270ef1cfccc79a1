// Runs that cannot start: each ends with one line on stderr and a non-zero status, before the
// application is launched.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationMain.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The status expected when the command line does not parse. Starts that parse but then fail are
// expected to end with EXIT_FAILURE instead.
constexpr int kUsageError = 2;
// Cleared for each case, so that the run without --headless finds no display even on a desktop.
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// Notes whether the start got as far as launching, which no case here should reach. Returning
// false refuses the launch.
class NeverLaunched : public Application {
public:
    bool onLaunch() override {
        launched = true;
        return false;
    }
    bool launched = false;
};

// The display variables are put back after the test: other tests may open a window.
class SavedEnvironment {
public:
    // Copies each value, because the pointer from getenv may go stale once the variable is
    // changed. An absent variable is kept as nullopt, apart from one that is set but empty.
    SavedEnvironment() {
        for (const char* name : kDisplayVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnvironment() {
        for (const auto& [name, value] : saved_) {
            // A variable that was absent is removed again. Setting it to an empty string would
            // leave it present, and getenv would no longer return null.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A copy would restore the variables a second time when it is destroyed.
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ApplicationMainTest : public ::testing::Test {
protected:
    // The res folder lets --res pass its check, and the plain file stands where a data folder is
    // expected.
    void SetUp() override {
        fs::create_directories(root_ / "res");
        std::ofstream(root_ / "plain-file") << "not a folder";
    }
    void TearDown() override {
        // The resource root belongs to the shared FileSystem, so it goes back before the folder is
        // deleted and later tests do not look for files there.
        FileSystem::instance().setResourceRoot(savedResourceRoot_);
        fs::remove_all(root_);
    }

    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path root_ = fs::temp_directory_path() / ("application-main-" + std::to_string(::getpid()));
    // Read while the fixture is constructed, before a run with --res can change it.
    const fs::path savedResourceRoot_ = FileSystem::instance().resourceRoot();
};

TEST_F(ApplicationMainTest, AStartThatCannotHappenIsOneLineAndAFailingStatus) {
    const std::string root = root_.string();
    const std::string plainFile = (root_ / "plain-file").string();
    // A path below a regular file cannot be created, which gives "Not a directory".
    const std::string underFile = plainFile + "/saves";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    // Each case passes the checks that stopped the ones before it: the flags parse, then res/
    // exists, then the data folder can be used, and last the display is missing because --headless
    // is left out.
    const Case cases[] = {
        {{"--bogus"}, kUsageError, "game: unknown option --bogus (see --help)\n"},
        {{"--res", root + "/missing"}, EXIT_FAILURE, "game: no res/ folder in " + root + "/missing\n"},
        {{"--res", root, "--data-dir", underFile, "--headless", "--after", "0"},
         EXIT_FAILURE,
         "game: cannot use " + underFile + " as the data folder: Not a directory\n"},
        {{"--res", root, "--data-dir", plainFile, "--headless", "--after", "0"},
         EXIT_FAILURE,
         "game: cannot use " + plainFile + " as the data folder: Not a directory\n"},
        {{"--res", root, "--data-dir", root + "/saves", "--after", "0"},
         EXIT_FAILURE,
         "game: no display (set DISPLAY or WAYLAND_DISPLAY)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Declared inside the loop and ahead of the unsetenv calls, so it saves the real values
        // and puts them back at the end of every case.
        const SavedEnvironment environment;
        for (const char* name : kDisplayVariables) unsetenv(name);
        // The pointers borrow the text of c.args, which outlives the call. The casts only fit the
        // char** parameter.
        std::vector<char*> argv{const_cast<char*>("game")};
        for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        NeverLaunched application;
        ::testing::internal::CaptureStderr();
        const int status = runApplication(application, static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(application.launched);
    }
}

TEST_F(ApplicationMainTest, TheAskedSceneIsKnownAtLaunch) {
    // Reads startScene() inside onLaunch, which shows that the flag is already applied by then.
    // Returning false ends the run there, hence the non-zero status expected below.
    class RecordsItsStart : public Application {
    public:
        bool onLaunch() override {
            seen = startScene();
            return false;
        }
        // Differs from the empty string expected without --scene, so a run that never launched
        // cannot pass.
        std::string seen = "<not launched>";
    };
    const std::string root = root_.string();
    const std::string saves = root + "/saves";
    for (const bool asked : {true, false}) {
        std::vector<const char*> argv{"game",        "--res",      root.c_str(), "--data-dir",
                                      saves.c_str(), "--headless", "--after",    "0"};
        if (asked) {
            argv.push_back("--scene");
            argv.push_back("Shooting");
        }
        RecordsItsStart application;
        ::testing::internal::CaptureStderr();
        EXPECT_NE(runApplication(application, static_cast<int>(argv.size()), const_cast<char**>(argv.data())), 0);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(application.seen, asked ? "Shooting" : "");
    }
}

}  // namespace
}  // namespace engine
