// Two copies of the game program on one data folder: the second says so in one line, stops with a
// failing status and changes nothing; once the first has gone, the folder is free again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/DataFolderLock.h"
#include "tests/SourceRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A launch under the sanitizers takes seconds; a machine under load more.
constexpr auto kLongestStart = 120s;
constexpr auto kPollInterval = 50ms;
constexpr const char* kShortRun = "0.5";
constexpr const char* kDebugLinePrefix = "[D] ";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = readAll(entry.path());
    }
    return files;
}

// One run of the game program, headless, on the shipped resources and a given data folder; what it
// prints goes to files beside the folder.
class GameRun {
public:
    GameRun(const fs::path& dataFolder, const std::string& name, const char* seconds = nullptr)
        : errors_(dataFolder.parent_path() / (name + ".stderr")) {
        std::vector<std::string> args{
            MIVANE_GAME_PROGRAM, "--headless",       "--res", testsupport::sourceRoot().string(),
            "--data-dir",        dataFolder.string()};
        if (seconds) {
            args.emplace_back("--after");
            args.emplace_back(seconds);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string output = (dataFolder.parent_path() / (name + ".stdout")).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameRun() {
        if (pid_ > 0 && !finished_) stop();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    // The exit status (-1 when it did not exit by itself).
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Asks it to stop, as a window closed by the player would, and waits.
    int stop() {
        ::kill(pid_, SIGTERM);
        return wait();
    }
    [[nodiscard]] std::string errors() const { return readAll(errors_); }

private:
    fs::path errors_;
    pid_t pid_ = -1;
    bool started_ = false;
    bool finished_ = false;
};

bool waitFor(const fs::path& file) {
    const auto until = std::chrono::steady_clock::now() + kLongestStart;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class TwoCopiesTest : public ::testing::Test {
protected:
    TwoCopiesTest() {
        std::string pattern = (fs::temp_directory_path() / "mivane-two-copies-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
        fs::create_directories(dataFolder());
    }
    ~TwoCopiesTest() override { fs::remove_all(root_); }

    [[nodiscard]] fs::path dataFolder() const { return root_ / "data"; }

    // The second copy: one line on stderr that says why (past the program's debug lines), a failing
    // status.
    static void expectRefused(GameRun& second) {
        ASSERT_TRUE(second.started());
        EXPECT_NE(second.wait(), EXIT_SUCCESS);
        std::vector<std::string> lines = linesOf(second.errors());
        std::erase_if(lines, [](const std::string& line) { return line.starts_with(kDebugLinePrefix); });
        ASSERT_EQ(lines.size(), 1u) << second.errors();
        EXPECT_NE(lines[0].find("another copy of the game is using"), std::string::npos) << lines[0];
    }

private:
    fs::path root_;
};

// Another process holds the folder: the game stops before it reads or writes a file there.
TEST_F(TwoCopiesTest, AFolderHeldByAnotherProcessIsLeftAsItIs) {
    {
        GameRun first(dataFolder(), "first", kShortRun);
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.wait(), EXIT_SUCCESS) << first.errors();
    }
    const auto before = contents(dataFolder());
    ASSERT_TRUE(before.contains("setting.plist"));
    {
        const engine::DataFolderLock held(dataFolder());
        ASSERT_TRUE(held.isHeld()) << held.failure();
        GameRun second(dataFolder(), "second", kShortRun);
        expectRefused(second);
        EXPECT_EQ(contents(dataFolder()), before) << "the refused copy changed the folder";
    }
    GameRun third(dataFolder(), "third", kShortRun);
    ASSERT_TRUE(third.started());
    EXPECT_EQ(third.wait(), EXIT_SUCCESS) << "the folder is free once its holder has gone: " << third.errors();
}

// Two copies of the game itself: the one that came second stops; the first runs on and ends as usual.
TEST_F(TwoCopiesTest, TheSecondCopyOfTheGameStopsAndTheFirstRunsOn) {
    GameRun first(dataFolder(), "first");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(waitFor(dataFolder() / "setting.plist")) << first.errors();

    GameRun second(dataFolder(), "second", kShortRun);
    expectRefused(second);

    EXPECT_EQ(first.stop(), EXIT_SUCCESS) << first.errors();
}

}  // namespace
