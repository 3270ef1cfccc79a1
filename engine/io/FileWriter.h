#pragma once
// The one thread that writes save files, so that no encode or fsync ever stalls a frame. The main
// thread submits whole property lists; the writer encodes each as XML and replaces its file
// atomically (temporary file, fsync, rename, the previous version kept as the backup), in the order
// they were submitted. A path submitted again while its job still waits takes the new content and
// keeps its place: the latest content of a path wins, and a file changed in every frame of a slow
// write is written once for all of them.
//
// A failed write (a full disk) stays queued and is tried again after a growing delay (a quarter of a
// second, doubling up to eight seconds); it is logged once, and again only when the reason changes or
// the write succeeds at last. flush() tries every waiting job at once and waits for the tries: the
// application calls it when it goes to the background or terminates.
//
// Submitted content is shared and never changed again, so the writer reads it while the main thread
// goes on with its own copies. finished() hands the results back to the main thread, with the bytes
// written, for its read cache. The thread starts with the first submit and stops with the writer,
// finishing only the write in progress: whoever owns the writer flushes first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/DataValue.h"

namespace engine {

class FileWriter {
public:
    using Content = std::shared_ptr<const DataMap>;
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration kFirstRetryDelay = std::chrono::milliseconds(250);
    static constexpr Clock::duration kLongestRetryDelay = std::chrono::seconds(8);

    // A write the writer has done, for the main thread's bookkeeping.
    struct Written {
        std::string path;
        std::uint64_t generation = 0;
        Content content;
        std::string bytes;
        bool keepsEverything = true;
    };

    // `firstRetryDelay`: how long a failed write waits before it is tried again on its own (a test that
    // wants only flush() to retry makes it long).
    explicit FileWriter(Clock::duration firstRetryDelay = kFirstRetryDelay) : firstRetryDelay_(firstRetryDelay) {}
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues the content for the path; `generation` comes back in Written so the caller can tell
    // which of its submits reached the disk.
    void submit(const std::string& path, Content content, std::uint64_t generation);
    // Takes back a submit that failed (its caller goes on without it): the path's job goes back to
    // `previous` (with its generation), or away when there is none. Nothing changes when the job
    // holds another generation by now.
    void withdraw(const std::string& path, std::uint64_t generation, Content previous,
                  std::uint64_t previousGeneration);
    // Tries every queued job now and waits until each has been tried once; true when none is left.
    bool flush();
    // Waits until no job is due or being written (a failing one waiting for its retry does not count).
    void waitUntilIdle();
    // True while a job for the path waits (not yet written, or failing).
    [[nodiscard]] bool isWaiting(const std::string& path) const;
    [[nodiscard]] std::size_t waitingCount() const;
    // The writes done since the last call, oldest first.
    [[nodiscard]] std::vector<Written> finished();

    // Files written and write attempts so far, for tests and benchmarks.
    [[nodiscard]] int fileWrites() const { return fileWrites_; }
    [[nodiscard]] int attempts() const { return attempts_; }

private:
    struct Job {
        Content content;
        std::uint64_t generation = 0;
        Clock::time_point due;
        Clock::duration delay = Clock::duration::zero();
        int lastError = 0;
        // The flush round in which the job was last tried.
        std::uint64_t triedInRound = 0;
        bool inProgress = false;
    };

    void run();
    // The next job that is due, or the end of order_; `wakeAt` is set to the earliest later due time.
    std::deque<std::string>::iterator nextDue(Clock::time_point now, Clock::time_point& wakeAt);
    void finish(Written written, int error);
    [[nodiscard]] bool allTriedInRound(std::uint64_t round) const;

    const Clock::duration firstRetryDelay_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable tried_;
    std::deque<std::string> order_;
    std::unordered_map<std::string, Job> jobs_;
    std::vector<Written> finished_;
    std::uint64_t round_ = 0;
    bool stopping_ = false;
    std::thread thread_;
    std::atomic<int> fileWrites_ = 0;
    std::atomic<int> attempts_ = 0;
};

}  // namespace engine
