#pragma once
// Write-behind for whole property-list files. While the queue is held (the runner holds it for the
// length of every frame), write() only keeps the new content, replacing any earlier pending write of
// the same path, and sync() at the end of the frame writes each pending file once, atomically. So a
// frame that changes a long save file five times parses nothing and writes it once. Outside a hold,
// write() goes to disk at once: code that runs outside the frame loop (start-up, tools, tests) never
// depends on a sync it might not get. plist::readFile sees a pending write, so readers within the
// frame get what was last written. A queued path must be written only through the queue, or the
// pending content would later overwrite the direct write.
//
// Durability: every write keeps FileSystem's temp file + fsync + rename, so a crash or power cut loses
// at most the changes of the current frame, and never leaves a half file. With at most one write per
// file per frame the fsync stays: measured 1-2 ms per file here (up to ~9 ms on a busy disk), paid
// only in frames that changed a file. A failed write stays pending and is tried again at the next
// sync; reads keep seeing the new content meanwhile.
// The application syncs when it goes to the background or terminates, as it does the settings store.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/DataValue.h"

namespace engine {

class FileWriteQueue {
public:
    static FileWriteQueue& instance();

    // From now until the next sync(), writes wait in the queue.
    void hold() { holding_ = true; }
    [[nodiscard]] bool isHolding() const { return holding_; }

    // Queued while held (true); otherwise written at once, dropping any pending write of the path
    // (false, logged, when the write fails).
    bool write(const std::filesystem::path& path, DataMap root);
    // Written at once, held or not, replacing any pending write of the path: for a caller that must
    // know the file is on disk before it goes on (false, logged, when the write fails).
    bool writeNow(const std::filesystem::path& path, DataMap root);
    // The content waiting to be written to path, or null.
    [[nodiscard]] const DataMap* pending(const std::filesystem::path& path) const;
    [[nodiscard]] std::size_t pendingCount() const { return order_.size(); }

    // Writes every pending file, in the order they were first queued, and ends the hold. True when
    // nothing is left pending.
    bool sync();
    // Number of files written by sync() so far, for tests and benchmarks.
    [[nodiscard]] int fileWrites() const { return fileWrites_; }

private:
    std::unordered_map<std::string, DataMap> pending_;
    std::vector<std::string> order_;
    bool holding_ = false;
    int fileWrites_ = 0;
};

}  // namespace engine
