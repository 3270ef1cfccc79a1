#pragma once
// Test helper: the killed-writer program (killed-writer/KilledWriter.cpp) started with its arguments,
// its log lines dropped, and killed with SIGKILL when the test says (or when the helper goes).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace engine::test {

class KilledProcess {
public:
    // A start under a sanitizer takes a while; a loaded machine longer.
    static constexpr auto kLongestStart = std::chrono::seconds(120);

    explicit KilledProcess(std::vector<std::string> args) {
        args.insert(args.begin(), MIVANE_KILLED_WRITER);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        started_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~KilledProcess() {
        if (started_) kill();
    }
    KilledProcess(const KilledProcess&) = delete;
    KilledProcess& operator=(const KilledProcess&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        started_ = false;
    }

    // Waits until the program has made `file`; false when it never did.
    static bool waitFor(const std::filesystem::path& file) {
        constexpr auto kPollInterval = std::chrono::milliseconds(2);
        const auto until = std::chrono::steady_clock::now() + kLongestStart;
        while (!std::filesystem::exists(file)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(kPollInterval);
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace engine::test
