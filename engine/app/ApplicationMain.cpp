/*
 * Takes the program from its command line to a running application, in an order that matters.
 * Arguments are parsed first, then the resource and data folders are checked and given to the file
 * system, then the data folder is locked, and only then does a runner launch the application. A
 * failed step prints one line to stderr and returns a nonzero status, so nothing after it runs.
 * The headless and desktop paths part at the very end and share all the set-up.
 */
#include "engine/app/ApplicationMain.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DesktopRunner.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/FileSystem.h"
#include "engine/render/NullRenderBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kResourceFolder = "res";
constexpr int kUsageError = 2;

// Set by the signal handler and read by the headless loop. The handler does nothing else, because
// very little may be done inside a signal handler.
std::atomic<bool> stopRequested = false;

void requestStop(int) { stopRequested = true; }

int fail(const std::string& program, const std::string& message, int status = EXIT_FAILURE) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    return status;
}

bool holdsResources(const fs::path& folder) {
    // With an error code passed in, the test does not throw; a folder that can't be examined
    // counts as one without resources.
    std::error_code ignored;
    return fs::is_directory(folder / kResourceFolder, ignored);
}

// A player expects the game to find its resources wherever it is started from: beside the program
// first (an unpacked game), then the current folder (a checkout run by hand).
std::optional<fs::path> findResourceRoot(const CommandLine& line, const char* argv0, std::string& error) {
    // A folder named by the user is final: if it has no res/, the start fails and does not fall
    // back to another folder.
    if (line.resourceRoot) {
        if (holdsResources(*line.resourceRoot)) return fs::absolute(*line.resourceRoot);
        error = "no res/ folder in " + line.resourceRoot->string();
        return std::nullopt;
    }
    std::error_code ignored;
    // On Linux this link names the running program even when it was started through PATH. Where it
    // can't be read, argv[0] is made absolute against the current folder instead.
    fs::path program = fs::read_symlink("/proc/self/exe", ignored);
    if (program.empty()) program = fs::absolute(argv0, ignored);
    for (const fs::path& candidate : {program.parent_path(), fs::current_path(ignored)}) {
        if (!candidate.empty() && holdsResources(candidate)) return candidate;
    }
    error = "no res/ folder beside the program or in the current folder (give its parent with --res DIR)";
    return std::nullopt;
}

// The player's progress is kept there: a run that could never save it stops before it starts.
bool prepareDataDir(const fs::path& folder, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    // An existing folder is no error for create_directories, so repeated starts pass. The second
    // test makes sure that the path really is a folder.
    if (!code && fs::is_directory(folder, code)) return true;
    error = "cannot use " + folder.string() + " as the data folder" + (code ? ": " + code.message() : "");
    return false;
}

int runHeadless(Application& application, const CommandLine& line, const std::string& program) {
    HeadlessRunner runner(std::make_unique<NullRenderBackend>());
    if (!runner.launch(application)) return fail(program, "the application did not start");
    if (line.after) {
        // A time limit is run through at once, without the sleeps that pace the endless loop
        // below.
        runner.advance(*line.after);
    } else {
        // Without a time limit the run goes on in real time until the process is asked to stop.
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        const auto step = std::chrono::duration<double>(runner.frameStep().asSeconds());
        auto next = std::chrono::steady_clock::now();
        while (!stopRequested) {
            runner.frames(1);
            // The due time grows by a fixed step and is not taken from the clock again, so a slow
            // frame doesn't shift the later ones. With a 20 ms step, a first frame of 25 ms is
            // followed at once by the second, and the third is still due at 40 ms.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
            std::this_thread::sleep_until(next);
        }
    }
    runner.terminate();
    return EXIT_SUCCESS;
}

}  // namespace

int runApplication(Application& application, int argc, char** argv) {
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "game";
    std::string error;
    // Drops the program name: three arguments leave two to parse. An argc of 0 gives an empty
    // span, and subspan(0) stays in range.
    const auto args = std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(argc > 0 ? 1 : 0);
    const auto line = CommandLine::parse(args, error);
    if (!line) return fail(program, error + " (see --help)", kUsageError);
    // Help is answered before the folders are looked at, so it works without resources and touches
    // no data.
    if (line->help) {
        std::fputs(CommandLine::usage(program).c_str(), stdout);
        return EXIT_SUCCESS;
    }
    const auto root = findResourceRoot(*line, argc > 0 ? argv[0] : "", error);
    if (!root) return fail(program, error);
    if (line->dataDir && !prepareDataDir(*line->dataDir, error)) return fail(program, error);
    FileSystem::instance().setResourceRoot(*root);
    // The path must be set before the lock is taken, because the lock is made on the folder that
    // writablePath returns.
    if (line->dataDir) FileSystem::instance().setWritablePath(fs::absolute(*line->dataDir));
    // Held until the process ends; a second copy on the folder stops here, before it reads or writes.
    const DataFolderLock lock(FileSystem::instance().writablePath());
    if (!lock.isHeld()) return fail(program, lock.failure() + "; this copy stops and changes nothing");
    if (line->scene) application.setStartScene(*line->scene);

    // Both runners finish inside this function, so the lock object outlives the whole run.
    if (line->headless) return runHeadless(application, *line, program);
    DesktopRunner::Options options;
    options.screenshot = line->screenshot;
    options.stopAfter = line->after;
    auto runner = DesktopRunner::open(options, error);
    if (!runner) return fail(program, error);
    return runner->run(application);
}

}  // namespace engine
