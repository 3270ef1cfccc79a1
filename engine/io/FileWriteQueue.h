#pragma once
// The main thread's side of the save files: what each file holds now, and when it goes to the writer
// thread (FileWriter). While the queue is held (the runner holds it for the length of every frame),
// write() only keeps the new content, replacing any earlier write of the same path in the frame;
// sync() at the end of the frame hands each changed file to the writer, in the order it was first
// written, and returns at once: the encode and the fsync never run on the main thread. Outside a
// hold, write() hands the file over and waits for it: code that runs outside the frame loop
// (start-up, tools, tests) never depends on a sync it might not get; a write that fails there is
// retried like any other. writeNow() waits in a frame too, for a caller that must know the file is
// on disk before it goes on, and takes a failed write back.
//
// Reads see the newest content at once: plist::readFile asks pending(), which holds every file that
// is not yet known to be on disk (held, handed over, or failing and waiting for a retry). A queued
// path must be written only through the queue, or the queued content would later overwrite the
// direct write.
//
// Durability: the writer keeps FileSystem's temporary file + fsync + rename, so a kill or power cut
// loses at most what was not yet written (the last frame or so), never a whole file. A failed write
// is retried by the writer with a growing delay and logged once. flush() hands everything over and
// waits for the writer: the application calls it when it goes to the background or terminates.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/io/FileWriter.h"

namespace engine {

class FileWriteQueue {
public:
    static FileWriteQueue& instance();

    // From now until the next sync(), writes wait in the queue.
    void hold() { holding_ = true; }
    [[nodiscard]] bool isHolding() const { return holding_; }

    // Kept until the frame's end while held; otherwise written at once, as writeAndWait. True: the
    // content is on its way (a failed write stays queued and is retried).
    bool write(const std::filesystem::path& path, DataMap root);
    // Handed to the writer now and waited for, held or not; true when the file is on disk. A failed
    // write stays queued and is retried, and reads see it meanwhile.
    bool writeAndWait(const std::filesystem::path& path, DataMap root);
    // Handed to the writer now and waited for, held or not; true when the file is on disk. False
    // (logged) when the write failed: the content is taken back, as its caller goes on without it.
    bool writeNow(const std::filesystem::path& path, DataMap root);
    // Handed to the writer now without waiting (the settings store at the frame's end).
    void writeBehind(const std::filesystem::path& path, DataMap root);
    // The newest content of path while it is not known to be on disk, or null.
    [[nodiscard]] const DataMap* pending(const std::filesystem::path& path);
    // Files written in this hold, waiting for its end.
    [[nodiscard]] std::size_t pendingCount() const { return held_.size(); }

    // Ends the hold and hands the files written in it to the writer; does not wait. True (kept for
    // the callers that check the frame's end as before).
    bool sync();
    // sync(), then waits until the writer has tried every file; true when all are on disk.
    bool flush();
    // Waits until the writer has written what it can now (a failing file keeps its retry time): the
    // headless runner's frames end on a settled disk, so that tests see the files a frame wrote.
    void settle();

    // Files written by the writer so far, for tests and benchmarks.
    [[nodiscard]] int fileWrites() const { return writer_.fileWrites(); }
    [[nodiscard]] const FileWriter& writer() const { return writer_; }

private:
    FileWriteQueue();

    using Content = FileWriter::Content;
    struct Newest {
        Content content;
        std::uint64_t generation = 0;
    };

    // Keeps the content as the path's newest; its generation.
    std::uint64_t keep(const std::string& path, DataMap root);
    void handOver(const std::string& path);
    // Keeps, hands over and waits until the writer has tried it; its generation.
    std::uint64_t submitAndWait(const std::string& key, DataMap root);
    // Forgets the files the writer has written (their newest content is on disk now) and tells the
    // read cache what they hold.
    void collectWritten();

    std::unordered_map<std::string, Newest> newest_;
    std::vector<std::string> held_;
    std::uint64_t generation_ = 0;
    bool holding_ = false;
    // Last: it stops (after a last flush) before the tables it reports to go.
    FileWriter writer_;
};

}  // namespace engine
