#include <gtest/gtest.h>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

class FileWriteQueueTest : public ::testing::Test {
protected:
    void TearDown() override {
        FileSystem::instance().setFailWrites(false);
        EXPECT_TRUE(queue().sync()) << "a test left a write pending";
    }

    static FileWriteQueue& queue() { return FileWriteQueue::instance(); }
    // What the disk holds, past any pending write.
    static DataMap onDisk(const std::filesystem::path& file) {
        const auto bytes = FileSystem::instance().readFile(file);
        return bytes ? plist::parse(*bytes, file.string()) : DataMap{};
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
    const int writesBefore = queue().fileWrites();

    queue().hold();
    EXPECT_TRUE(queue().write(a, DataMap{{"v", 1}}));
    EXPECT_TRUE(queue().write(b, DataMap{{"w", "新"}}));
    EXPECT_TRUE(queue().write(a, DataMap{{"v", 2}}));

    EXPECT_EQ(onDisk(a), (DataMap{{"v", 0}}));
    EXPECT_FALSE(FileSystem::instance().fileExists(b));
    EXPECT_EQ(plist::readFile(a), (DataMap{{"v", 2}}));
    EXPECT_EQ(plist::readFile(b), (DataMap{{"w", "新"}}));
    EXPECT_EQ(queue().pendingCount(), 2u);

    EXPECT_TRUE(queue().sync());
    EXPECT_FALSE(queue().isHolding());
    EXPECT_EQ(queue().fileWrites() - writesBefore, 2);
    EXPECT_EQ(onDisk(a), (DataMap{{"v", 2}}));
    EXPECT_EQ(onDisk(b), (DataMap{{"w", "新"}}));
    // Each file keeps a backup: the version a replaced, b's first version itself.
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"a.plist", "a.plist.bak", "sub"}));
    EXPECT_EQ(onDisk(FileSystem::backupOf(a)), (DataMap{{"v", 0}}));
    EXPECT_EQ(temp.entries("sub"), (std::vector<std::string>{"b.plist", "b.plist.bak"}));
}

TEST_F(FileWriteQueueTest, AFailedSyncKeepsTheOldFileAndTriesAgain) {
    const auto file = temp / "save.plist";
    ASSERT_TRUE(plist::writeFile(DataMap{{"v", 0}}, file));
    queue().hold();
    ASSERT_TRUE(queue().write(file, DataMap{{"v", 1}}));
    FileSystem::instance().setFailWrites(true);
    test::LogCapture log;

    EXPECT_FALSE(queue().sync());

    EXPECT_TRUE(log.has(LogLevel::Error, {file.string()})) << log.dump();
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 0}}));
    EXPECT_EQ(plist::readFile(file), (DataMap{{"v", 1}}));
    FileSystem::instance().setFailWrites(false);
    EXPECT_TRUE(queue().sync());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 1}}));
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"save.plist", "save.plist.bak"}));
    EXPECT_EQ(onDisk(FileSystem::backupOf(file)), (DataMap{{"v", 0}}));
}

TEST_F(FileWriteQueueTest, AWriteOutsideAHoldSupersedesAFailedPendingOne) {
    const auto file = temp / "save.plist";
    queue().hold();
    ASSERT_TRUE(queue().write(file, DataMap{{"v", 1}}));
    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture quiet;
        ASSERT_FALSE(queue().sync());
    }
    FileSystem::instance().setFailWrites(false);

    EXPECT_TRUE(queue().write(file, DataMap{{"v", 2}}));

    EXPECT_EQ(queue().pending(file), nullptr);
    EXPECT_EQ(queue().pendingCount(), 0u);
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 2}}));
}

TEST_F(FileWriteQueueTest, AWriteNowInAHoldReachesTheDiskAndReportsAFailure) {
    const auto file = temp / "save.plist";
    queue().hold();
    ASSERT_TRUE(queue().write(file, DataMap{{"v", 1}}));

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
    EXPECT_TRUE(queue().isHolding());
    EXPECT_TRUE(queue().sync());
    EXPECT_EQ(onDisk(file), (DataMap{{"v", 2}}));
}

}  // namespace
}  // namespace engine
