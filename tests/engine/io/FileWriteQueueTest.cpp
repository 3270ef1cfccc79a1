/*
 * Follows property lists from FileWriteQueue to the disk, in normal running and while writes are
 * made to fail. hold() opens a frame in which write() only keeps content in memory, sync() closes
 * it and hands the files over, and flush() waits and tells whether everything landed. Two ways of
 * reading are set against each other: plist::readFile sees content still on its way, while onDisk
 * shows what the file really holds. The queue and the FileSystem are shared by the whole process,
 * so a pending write or a failure switch left on would carry over into the next test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

class FileWriteQueueTest : public ::testing::Test {
protected:
    // This also runs after an ASSERT has cut a test short, when writes may still be set to fail.
    // They must work again before the flush, which could not succeed otherwise. The flush comes
    // while temp still exists, so late writes have a folder to land in.
    void TearDown() override {
        FileSystem::instance().setFailWrites(false);
        EXPECT_TRUE(queue().flush()) << "a test left a write pending";
    }

    static FileWriteQueue& queue() { return FileWriteQueue::instance(); }
    // What the disk holds, past any pending write.
    static DataMap onDisk(const std::filesystem::path& file) {
        // A file that does not exist reads as an empty map, so comparing with a non-empty map also
        // checks that the file is there.
        const auto bytes = FileSystem::instance().readFile(file);
        return bytes ? plist::parse(*bytes, file.string()) : DataMap{};
    }
    // One frame that writes the file once.
    static void frameWriting(const std::filesystem::path& file, int version) {
        queue().hold();
        // A failing ASSERT returns from this helper only: the sync below is then skipped and the
        // calling test goes on.
        ASSERT_TRUE(queue().write(file, DataMap{{"v", version}}));
        queue().sync();
    }
    static int errorLinesAbout(const test::LogCapture& log, const std::filesystem::path& file) {
        int lines = 0;
        for (const LogLine& line : log.lines()) {
            // The path is matched as part of the text, so a line about the file's .bak would be
            // counted as well.
            if (line.level == LogLevel::Error && line.text.find(file.string()) != std::string::npos) ++lines;
        }
        return lines;
    }

    test::TempFolder temp;
};

TEST_F(FileWriteQueueTest, OutsideAHoldAWriteGoesToDiskAtOnce) {
    const auto file = temp / "a.plist";
    EXPECT_TRUE(queue().write(file, DataMap{{"v", 1}}));
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 1}}));
    EXPECT_EQ(queue().pending(file), nullptr);
}

TEST_F(FileWriteQueueTest, WhileHeldTheLastWriteOfAFileWinsAndReadsSeeIt) {
    const auto a = temp / "a.plist";
    const auto b = temp / "sub/b.plist";
    ASSERT_TRUE(plist::writeFile(DataMap{{"v", 0}}, a));
    // The count runs on across tests because the queue is shared, so only the difference matters.
    // It is read after the file has been seeded, to leave that write out.
    const int writesBefore = queue().fileWrites();

    queue().hold();
    EXPECT_TRUE(queue().write(a, DataMap{{"v", 1}}));
    EXPECT_TRUE(queue().write(b, DataMap{{"w", "新"}}));
    EXPECT_TRUE(queue().write(a, DataMap{{"v", 2}}));

    EXPECT_EQ(onDisk(a), (DataMap{{"v", 0}}));
    EXPECT_FALSE(FileSystem::instance().fileExists(b));
    EXPECT_EQ(plist::readFile(a), (DataMap{{"v", 2}}));
    EXPECT_EQ(plist::readFile(b), (DataMap{{"w", "新"}}));
    // Three writes to two paths leave two entries, since the second write to a replaced the first.
    EXPECT_EQ(queue().pendingCount(), 2u);

    // The frame's end hands the files over without waiting; reads keep seeing the new content.
    EXPECT_TRUE(queue().sync());
    EXPECT_FALSE(queue().isHolding());
    EXPECT_EQ(plist::readFile(a), (DataMap{{"v", 2}}));
    EXPECT_TRUE(queue().flush());
    // Two file writes for three calls: version 1 of a was replaced in memory and did not reach the
    // disk.
    EXPECT_EQ(queue().fileWrites() - writesBefore, 2);
    EXPECT_EQ(onDisk(a), (DataMap{{"v", 2}}));
    EXPECT_EQ(onDisk(b), (DataMap{{"w", "新"}}));
    EXPECT_EQ(queue().pending(a), nullptr) << "written files are read from disk again";
    // Each file keeps a backup: the version a replaced, b's first version itself.
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"a.plist", "a.plist.bak", "sub"}));
    // The backup confirms it: had version 1 been written in between, it would be here instead of
    // version 0.
    EXPECT_EQ(onDisk(FileSystem::backupOf(a)), (DataMap{{"v", 0}}));
    EXPECT_EQ(temp.entries("sub"), (std::vector<std::string>{"b.plist", "b.plist.bak"}));
}

// A full disk: the write is retried with a growing delay, not every frame, and logged once; when
// space comes back the newest content lands and nothing is lost.
TEST_F(FileWriteQueueTest, AFullDiskIsLoggedOnceAndTheNewestContentLandsWhenSpaceReturns) {
    constexpr int kFrames = 200;
    constexpr int kMostTriesWithinTheFirstDelay = 2;
    const auto file = temp / "save.plist";
    ASSERT_TRUE(plist::writeFile(DataMap{{"v", 0}}, file));
    FileSystem::instance().setFailWrites(true);
    test::LogCapture log;
    const int attemptsBefore = queue().writer().attempts();

    for (int frame = 1; frame <= kFrames; ++frame) frameWriting(file, frame);
    // sync() does not wait for the writer, so the queue is settled before attempts and log lines
    // are counted.
    queue().settle();

    // An upper bound rather than an exact number, as the timing of the writer thread varies. One
    // try per frame would give about 200.
    EXPECT_LE(queue().writer().attempts() - attemptsBefore, kMostTriesWithinTheFirstDelay);
    EXPECT_EQ(errorLinesAbout(log, file), 1) << log.dump();
    // The reason is taken from strerror because its wording differs between platforms.
    EXPECT_TRUE(log.has(LogLevel::Error, {file.string(), std::strerror(ENOSPC)})) << log.dump();
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 0}}));
    EXPECT_EQ(plist::readFile(file), (DataMap{{"v", kFrames}}));
    // flush() tries again without waiting for the delay, so this is a further failure of the same
    // kind, and the count below must still be 1.
    EXPECT_FALSE(queue().flush());
    EXPECT_EQ(errorLinesAbout(log, file), 1) << "the same failure is not logged again";

    FileSystem::instance().setFailWrites(false);
    EXPECT_TRUE(queue().flush());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", kFrames}}));
    EXPECT_TRUE(log.has(LogLevel::Info, {file.string(), "again"})) << log.dump();
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"save.plist", "save.plist.bak"}));
}

TEST_F(FileWriteQueueTest, AWriteOutsideAHoldSupersedesAFailedPendingOne) {
    const auto file = temp / "save.plist";
    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture quiet;
        frameWriting(file, 1);
        // Makes sure that version 1 really is pending after a failure; otherwise the rest of the
        // test would prove nothing.
        ASSERT_FALSE(queue().flush());
    }
    FileSystem::instance().setFailWrites(false);

    EXPECT_TRUE(queue().write(file, DataMap{{"v", 2}}));

    // If version 1 stayed in the queue, a later retry would put it over the newer version 2.
    EXPECT_EQ(queue().pending(file), nullptr);
    EXPECT_EQ(queue().pendingCount(), 0u);
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 2}}));
}

// Outside the frame loop (start-up, tools) a write on a full disk is not dropped: reads see it, the
// writer retries it, and it lands when space returns.
TEST_F(FileWriteQueueTest, AWriteOutsideAHoldOnAFullDiskIsRetriedUntilItLands) {
    const auto file = temp / "save.plist";
    ASSERT_TRUE(plist::writeFile(DataMap{{"v", 0}}, file));
    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture log;
        // True means that the content was accepted, not that it is on the disk: the file still
        // holds version 0 below.
        EXPECT_TRUE(queue().write(file, DataMap{{"v", 1}}));
        EXPECT_TRUE(log.has(LogLevel::Error, {file.string(), "tried again later"})) << log.dump();
    }
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 0}}));
    EXPECT_EQ(plist::readFile(file), (DataMap{{"v", 1}}));
    FileSystem::instance().setFailWrites(false);

    EXPECT_TRUE(queue().flush());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 1}}));
}

TEST_F(FileWriteQueueTest, AWriteNowInAHoldReachesTheDiskAndReportsAFailure) {
    const auto file = temp / "save.plist";
    queue().hold();
    ASSERT_TRUE(queue().write(file, DataMap{{"v", 1}}));

    // Unlike write(), this goes to the disk although the hold is open, and its result tells
    // whether the content got there.
    EXPECT_TRUE(queue().writeNow(file, DataMap{{"v", 2}}));
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 2}}));
    // The earlier queued content must not come back at the sync.
    EXPECT_EQ(queue().pending(file), nullptr);

    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture quiet;
        EXPECT_FALSE(queue().writeNow(file, DataMap{{"v", 3}}));
    }
    FileSystem::instance().setFailWrites(false);
    // Neither the successful nor the failed writeNow ends the hold. The sync and flush that follow
    // would bring version 3 to the disk if the failed call had left it queued.
    EXPECT_TRUE(queue().isHolding());
    EXPECT_TRUE(queue().sync());
    EXPECT_TRUE(queue().flush());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 2}})) << "a failed writeNow is taken back";
    EXPECT_EQ(plist::readFile(file), (DataMap{{"v", 2}}));
}

// A failed writeNow puts back what the path held before it, still on its way to the disk.
TEST_F(FileWriteQueueTest, AFailedWriteNowLeavesTheFramesEarlierContentOnItsWay) {
    const auto file = temp / "save.plist";
    queue().hold();
    ASSERT_TRUE(queue().write(file, DataMap{{"v", 1}}));
    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture quiet;
        // Here version 1 is still queued when the call fails, whereas in the test above an earlier
        // writeNow had already emptied the queue. Dropping the failed version 2 must therefore
        // bring version 1 back rather than leave nothing.
        EXPECT_FALSE(queue().writeNow(file, DataMap{{"v", 2}}));
    }
    FileSystem::instance().setFailWrites(false);

    EXPECT_EQ(plist::readFile(file), (DataMap{{"v", 1}}));
    // No sync() comes first, so flush() also has to take along content queued in a frame that is
    // still open.
    EXPECT_TRUE(queue().flush());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 1}}));
}

}  // namespace
}  // namespace engine
