/*
 * Writes property lists to disk on one background thread and keeps a failed write queued for
 * another try. submit() puts a job in jobs_ and its path in order_; run() picks the first due
 * path, encodes and replaces the file with the mutex released, then passes the result to finish(),
 * which retires the job, delays it or makes it due again. jobs_ and order_ hold the same paths
 * whenever the mutex is free. flush() and waitUntilIdle() sleep on tried_, which run() signals
 * after each try.
 */
#include "engine/io/FileWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlistXmlWriter.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileWriter";
constexpr int kRetryGrowth = 2;

}  // namespace

// The application flushes when it goes to the background or terminates; at the end of the process
// only the write in progress is finished.
FileWriter::~FileWriter() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that the change cannot fall between run()'s test of stopping_ and
        // its wait, where the wake-up would be lost and join() would hang.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FileWriter::submit(const std::string& path, Content content, std::uint64_t generation) {
    {
        const std::lock_guard lock(mutex_);
        const auto [slot, added] = jobs_.try_emplace(path);
        Job& job = slot->second;
        // A write of this path may be in progress. It holds its own pointer to the old content,
        // and the new generation lets finish() see that a newer submit came meanwhile.
        job.content = std::move(content);
        job.generation = generation;
        // A failing job keeps its retry time: new content does not make a full disk retry every frame.
        if (added) {
            job.due = Clock::now();
            order_.push_back(path);
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void FileWriter::withdraw(const std::string& path, std::uint64_t generation, Content previous,
                          std::uint64_t previousGeneration) {
    const std::lock_guard lock(mutex_);
    const auto found = jobs_.find(path);
    // A job in progress must stay: run() and finish() look it up with at() after the write, which
    // would throw if it were gone.
    if (found == jobs_.end() || found->second.generation != generation || found->second.inProgress) return;
    if (previous) {
        found->second.content = std::move(previous);
        found->second.generation = previousGeneration;
        return;
    }
    jobs_.erase(found);
    order_.erase(std::find(order_.begin(), order_.end(), path));
}

bool FileWriter::flush() {
    std::unique_lock lock(mutex_);
    if (jobs_.empty()) return true;
    // Only tries that start after this point count for the flush. With round_ going from 4 to 5, a
    // try already running ends with triedInRound 4 and the wait goes on.
    const std::uint64_t round = ++round_;
    const Clock::time_point now = Clock::now();
    for (auto& [path, job] : jobs_) job.due = now;
    wake_.notify_one();
    tried_.wait(lock, [this, round] { return allTriedInRound(round); });
    return jobs_.empty();
}

void FileWriter::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    tried_.wait(lock, [this] {
        const Clock::time_point now = Clock::now();
        return std::none_of(jobs_.begin(), jobs_.end(),
                            [now](const auto& entry) { return entry.second.inProgress || entry.second.due <= now; });
    });
}

bool FileWriter::isWaiting(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return jobs_.contains(path);
}

std::size_t FileWriter::waitingCount() const {
    const std::lock_guard lock(mutex_);
    return jobs_.size();
}

std::vector<FileWriter::Written> FileWriter::finished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

bool FileWriter::allTriedInRound(std::uint64_t round) const {
    return std::all_of(jobs_.begin(), jobs_.end(),
                       [round](const auto& entry) { return entry.second.triedInRound >= round; });
}

std::deque<std::string>::iterator FileWriter::nextDue(Clock::time_point now, Clock::time_point& wakeAt) {
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        const Job& job = jobs_.at(*it);
        // The place in order_ decides, not the oldest due time. wakeAt is complete only when the
        // whole queue was passed over.
        if (job.due <= now) return it;
        wakeAt = std::min(wakeAt, job.due);
    }
    return order_.end();
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        Clock::time_point wakeAt = Clock::time_point::max();
        const auto next = nextDue(Clock::now(), wakeAt);
        if (next == order_.end()) {
            if (wakeAt == Clock::time_point::max()) {
                wake_.wait(lock);
            } else {
                wake_.wait_until(lock, wakeAt);
            }
            continue;
        }
        // Copied because a submit may push to order_ during the unlocked write, which invalidates
        // the iterator.
        const std::string path = *next;
        Job& job = jobs_.at(path);
        job.inProgress = true;
        const Content content = job.content;
        const std::uint64_t generation = job.generation;
        const std::uint64_t round = round_;
        lock.unlock();

        plist::XmlText text = plist::writeXml(*content);
        const int error = FileSystem::instance().replaceFile(path, text.xml, FileSystem::Previous::KeepAsBackup);
        ++attempts_;

        lock.lock();
        Job& tried = jobs_.at(path);
        tried.inProgress = false;
        tried.triedInRound = round;
        finish({path, generation, content, std::move(text.xml), text.keepsEverything}, error);
        tried_.notify_all();
    }
}

void FileWriter::finish(Written written, int error) {
    // Copied because written is moved into finished_ before the last uses of the path.
    const std::string path = written.path;
    Job& job = jobs_.at(path);
    if (error != 0) {
        // The log may be gone with the process's other statics once the writer stops.
        if (error != job.lastError && !stopping_) {
            Log::error(kTag, "cannot write %s: %s; the previous file is kept and the write tried again later",
                       path.c_str(), std::strerror(error));
        }
        job.lastError = error;
        // The first failure doubles zero, which the clamp lifts to firstRetryDelay_; from 250 ms
        // the next delays are 500 ms, 1 s and so on up to 8 s. The inner max keeps the clamp's
        // upper bound from falling below its lower one when firstRetryDelay_ is longer than 8 s.
        job.delay =
            std::clamp(job.delay * kRetryGrowth, firstRetryDelay_, std::max(firstRetryDelay_, kLongestRetryDelay));
        // A flush that began during this try waits for a try of its own: it comes at once.
        const bool flushWaits = job.triedInRound < round_;
        job.due = flushWaits ? Clock::now() : Clock::now() + job.delay;
        return;
    }
    ++fileWrites_;
    if (job.lastError != 0) Log::info(kTag, "wrote %s again", path.c_str());
    const bool superseded = job.generation != written.generation;
    finished_.push_back(std::move(written));
    if (superseded) {
        // Newer content came while this was written: it goes next, as a fresh job.
        job.lastError = 0;
        job.delay = Clock::duration::zero();
        job.due = Clock::now();
        return;
    }
    jobs_.erase(path);
    order_.erase(std::find(order_.begin(), order_.end(), path));
}

}  // namespace engine
