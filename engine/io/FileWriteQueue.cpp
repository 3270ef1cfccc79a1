#include "engine/io/FileWriteQueue.h"

#include <algorithm>

#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"

namespace engine {

FileWriteQueue& FileWriteQueue::instance() {
    static FileWriteQueue queue;
    return queue;
}

// The writer writes through FileSystem until it stops: made first, FileSystem goes last.
FileWriteQueue::FileWriteQueue() { (void)FileSystem::instance(); }

std::uint64_t FileWriteQueue::keep(const std::string& path, DataMap root) {
    Newest& newest = newest_[path];
    newest.content = std::make_shared<const DataMap>(std::move(root));
    newest.generation = ++generation_;
    return newest.generation;
}

void FileWriteQueue::handOver(const std::string& path) {
    const Newest& newest = newest_.at(path);
    writer_.submit(path, newest.content, newest.generation);
}

bool FileWriteQueue::write(const std::filesystem::path& path, DataMap root) {
    if (!holding_) {
        // Outside the frame loop too a failed write stays queued and is retried: nothing is dropped.
        writeAndWait(path, std::move(root));
        return true;
    }
    std::string key = path.string();
    if (std::find(held_.begin(), held_.end(), key) == held_.end()) held_.push_back(key);
    keep(key, std::move(root));
    return true;
}

std::uint64_t FileWriteQueue::submitAndWait(const std::string& key, DataMap root) {
    const std::uint64_t generation = keep(key, std::move(root));
    handOver(key);
    writer_.flush();
    collectWritten();
    return generation;
}

bool FileWriteQueue::writeAndWait(const std::filesystem::path& path, DataMap root) {
    const std::string key = path.string();
    std::erase(held_, key);
    submitAndWait(key, std::move(root));
    return !writer_.isWaiting(key);
}

bool FileWriteQueue::writeNow(const std::filesystem::path& path, DataMap root) {
    const std::string key = path.string();
    const bool wasHeld = std::erase(held_, key) != 0;
    collectWritten();
    const auto found = newest_.find(key);
    const bool hadPrevious = found != newest_.end();
    // No content and generation 0 when the path held nothing before.
    const Newest previous = hadPrevious ? found->second : Newest{};
    const std::uint64_t generation = submitAndWait(key, std::move(root));
    if (!writer_.isWaiting(key)) return true;
    // The caller knows the write failed and goes on without it: it must not land later behind its
    // back. What the path held before stays on its way.
    writer_.withdraw(key, generation, previous.content, previous.generation);
    if (hadPrevious) {
        newest_[key] = previous;
        if (wasHeld) held_.push_back(key);
    } else {
        newest_.erase(key);
    }
    return false;
}

void FileWriteQueue::writeBehind(const std::filesystem::path& path, DataMap root) {
    const std::string key = path.string();
    std::erase(held_, key);
    keep(key, std::move(root));
    handOver(key);
}

const DataMap* FileWriteQueue::pending(const std::filesystem::path& path) {
    if (newest_.empty()) return nullptr;
    collectWritten();
    const auto found = newest_.find(path.string());
    return found == newest_.end() ? nullptr : found->second.content.get();
}

bool FileWriteQueue::sync() {
    holding_ = false;
    for (const std::string& path : held_) handOver(path);
    held_.clear();
    collectWritten();
    return true;
}

bool FileWriteQueue::flush() {
    sync();
    const bool written = writer_.flush();
    collectWritten();
    return written;
}

void FileWriteQueue::settle() {
    writer_.waitUntilIdle();
    collectWritten();
}

void FileWriteQueue::collectWritten() {
    for (FileWriter::Written& written : writer_.finished()) {
        const auto found = newest_.find(written.path);
        // Written again since (a newer generation): that content is still to be written.
        if (found == newest_.end() || found->second.generation != written.generation) continue;
        plist::noteWritten(written.path, std::move(written.bytes), *written.content, written.keepsEverything);
        newest_.erase(found);
    }
}

}  // namespace engine
