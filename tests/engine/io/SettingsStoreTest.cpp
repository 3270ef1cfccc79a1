/*
 * Checks a typed key-value store that keeps its values in memory and saves them as a property
 * list. A change marks the store dirty, flush() only requests a save, and sync() carries it out
 * and tells whether disk and memory now match. Most tests therefore set, flush and sync in that
 * order, then open a second store on the same folder to see what really reached the file. Failed
 * writes are simulated through the shared FileSystem, and reads of a missing key or a wrong type
 * must give the caller's default.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.open(temp.path()); }
    // FileSystem is shared by all tests in the process, so the switch is cleared even when a test
    // stops early.
    void TearDown() override { FileSystem::instance().setFailWrites(false); }
    [[nodiscard]] fs::path file() const { return temp / SettingsStore::kFileName; }

    test::TempFolder temp;
    // Declared after temp so that it is destroyed first, while its folder still exists.
    SettingsStore store;
};

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaultQuietly) {
    test::LogCapture log;
    EXPECT_EQ(store.getBool("b", true), true);
    EXPECT_EQ(store.getInt("i", 7), 7);
    EXPECT_EQ(store.getFloat("f", 1.5), 1.5);
    EXPECT_EQ(store.getString("s", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("i"), 0);
    // Asking for a key, with or without a default, must not create it.
    EXPECT_FALSE(store.contains("i"));
    EXPECT_TRUE(log.lines().empty()) << log.dump();
}

// Each key is set with one type and read with every type: only the matching read sees the value.
TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndLogs) {
    struct Kind {
        const char* name;
        std::function<void(SettingsStore&, const char*)> set;
        // Tells whether the read gave the value that was set. Its default differs from that value,
        // for example -1 against 12, so falling back cannot pass for a match.
        std::function<bool(const SettingsStore&, const char*)> readsSetValue;
    };
    const Kind kinds[] = {
        {"bool", [](SettingsStore& s, const char* k) { s.setBool(k, true); },
         [](const SettingsStore& s, const char* k) { return s.getBool(k, false) == true; }},
        {"int", [](SettingsStore& s, const char* k) { s.setInt(k, 12); },
         [](const SettingsStore& s, const char* k) { return s.getInt(k, -1) == 12; }},
        {"float", [](SettingsStore& s, const char* k) { s.setFloat(k, 0.25); },
         [](const SettingsStore& s, const char* k) { return s.getFloat(k, -1.0) == 0.25; }},
        {"string", [](SettingsStore& s, const char* k) { s.setString(k, "値"); },
         [](const SettingsStore& s, const char* k) { return s.getString(k, "dflt") == "値"; }},
    };
    for (const Kind& written : kinds) {
        const std::string key = std::string("key_") + written.name;
        written.set(store, key.c_str());
        for (const Kind& read : kinds) {
            SCOPED_TRACE(std::string(written.name) + " read as " + read.name);
            test::LogCapture log;
            // Both loops run over the same array, so equal addresses mean the same type: 4 of the
            // 16 pairs must see the value, and the other 12 must log.
            const bool same = &written == &read;
            EXPECT_EQ(read.readsSetValue(store, key.c_str()), same);
            // Checked in both directions: a mismatch must log the key and both type names, and a
            // matching read must not.
            EXPECT_EQ(log.has(LogLevel::Error, {key, written.name, read.name}), !same) << log.dump();
        }
    }
}

TEST_F(SettingsStoreTest, ValuesPersistAcrossAReopen) {
    store.setBool("limeIsAnimation_x", true);
    store.setInt("heart", -3);
    store.setInt("big", INT32_MAX);
    store.setFloat("volume", 0.1);
    store.setString("playerName", "たろう%s");
    store.setString("empty", "");
    store.flush();
    ASSERT_TRUE(store.sync());

    // A second store has only the file to go by, so what it returns was truly saved and is not
    // left over in memory.
    SettingsStore reopened;
    reopened.open(temp.path());
    EXPECT_TRUE(reopened.getBool("limeIsAnimation_x"));
    EXPECT_EQ(reopened.getInt("heart"), -3);
    EXPECT_EQ(reopened.getInt("big"), INT32_MAX);
    EXPECT_EQ(reopened.getFloat("volume"), 0.1);
    EXPECT_EQ(reopened.getString("playerName"), "たろう%s");
    EXPECT_TRUE(reopened.contains("empty"));
    EXPECT_EQ(reopened.values(), store.values());
    // Filling the store from the file does not count as a change.
    EXPECT_FALSE(reopened.isDirty());
}

TEST_F(SettingsStoreTest, FlushOnlyAsksAndSyncWritesOnce) {
    constexpr int kCatchUpSeconds = 500;
    for (int second = 0; second < kCatchUpSeconds; ++second) {
        store.setInt("elapsed", second);
        store.flush();
    }
    EXPECT_TRUE(store.isFlushPending());
    // After 500 requests the file still does not exist, so calling flush() in each step of a loop
    // costs no disk write.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(store.fileWrites(), 0);
    EXPECT_TRUE(store.sync());
    EXPECT_EQ(store.fileWrites(), 1);
    EXPECT_FALSE(store.isFlushPending());
    EXPECT_FALSE(store.isDirty());
    // The single write carries the latest value, 499, and not the one from the first request.
    EXPECT_EQ(plist::readFile(file()).get("elapsed").asInt(), kCatchUpSeconds - 1);
    EXPECT_TRUE(store.sync());  // nothing pending
    EXPECT_EQ(store.fileWrites(), 1);
}

TEST_F(SettingsStoreTest, NothingChangedWritesNothing) {
    store.flush();
    EXPECT_TRUE(store.sync());
    // A flush with no change leaves nothing to save, so not even an empty file is created.
    EXPECT_EQ(store.fileWrites(), 0);
    EXPECT_FALSE(fs::exists(file()));

    store.setInt("a", 1);
    store.flush();
    ASSERT_TRUE(store.sync());
    // Neither setting an equal value nor removing an absent key is a change, so the flush after
    // them must not add to the one write already counted.
    store.setInt("a", 1);  // the same value again
    store.remove("absent");
    EXPECT_FALSE(store.isDirty());
    store.flush();
    EXPECT_TRUE(store.sync());
    EXPECT_EQ(store.fileWrites(), 1);
}

TEST_F(SettingsStoreTest, ChangesWithoutAFlushStayInMemory) {
    store.setInt("a", 1);
    // False although no write failed: without a flush the change was never handed over for saving,
    // and it stays dirty.
    EXPECT_FALSE(store.sync());  // the disk does not match memory yet
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndRetries) {
    store.setString("name", "old");
    store.flush();
    ASSERT_TRUE(store.sync());
    const std::string before = test::TempFolder::read(file());

    FileSystem::instance().setFailWrites(true);
    store.setString("name", "new");
    store.flush();
    {
        test::LogCapture log;
        EXPECT_FALSE(store.sync());
        EXPECT_TRUE(log.has(LogLevel::Error, {file().string()})) << log.dump();
    }
    EXPECT_EQ(test::TempFolder::read(file()), before);
    // The request survives the failure, so the later sync() retries without another flush(). The
    // counter stays at 1 because it counts only writes that succeeded.
    EXPECT_TRUE(store.isFlushPending());
    EXPECT_EQ(store.fileWrites(), 1);

    FileSystem::instance().setFailWrites(false);
    EXPECT_TRUE(store.sync());
    EXPECT_EQ(store.fileWrites(), 2);
    SettingsStore reopened;
    reopened.open(temp.path());
    EXPECT_EQ(reopened.getString("name"), "new");
}

// A sync that fails when the frame loop has stopped (the game in the background): the writer keeps
// retrying, and the values land when space returns, with no other sync.
TEST_F(SettingsStoreTest, AFailedSyncLandsWhenSpaceReturnsWithoutAnotherSync) {
    FileSystem::instance().setFailWrites(true);
    store.setString("name", "new");
    store.flush();
    {
        test::LogCapture quiet;
        EXPECT_FALSE(store.sync());
    }
    FileSystem::instance().setFailWrites(false);

    // Only the shared queue is flushed here and the store is not called again, so the failed write
    // must still be waiting in the queue with its content.
    EXPECT_TRUE(FileWriteQueue::instance().flush());

    SettingsStore reopened;
    reopened.open(temp.path());
    EXPECT_EQ(reopened.getString("name"), "new");
}

TEST_F(SettingsStoreTest, RemovedKeysAreGoneAfterAReopen) {
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.flush();
    ASSERT_TRUE(store.sync());
    store.remove("a");
    // Removing a key that exists is a change like any other and needs the same flush and sync to
    // reach the file.
    EXPECT_TRUE(store.isDirty());
    store.flush();
    ASSERT_TRUE(store.sync());
    SettingsStore reopened;
    reopened.open(temp.path());
    EXPECT_FALSE(reopened.contains("a"));
    EXPECT_EQ(reopened.getInt("b"), 2);
}

TEST_F(SettingsStoreTest, DamagedFileGivesAnEmptyStoreAndALogLine) {
    temp.write(SettingsStore::kFileName, "<?xml version=\"1.0\"?><plist><dict><key>a</key><integer>1");
    // The fixture's store was opened before the damaged file was written, so a new one has to read
    // it.
    SettingsStore damaged;
    test::LogCapture log;
    damaged.open(temp.path());
    EXPECT_TRUE(damaged.values().empty());
    // The cut falls inside the value of "a". Getting 9 shows that the partial 1 was not taken
    // over.
    EXPECT_EQ(damaged.getInt("a", 9), 9);
    EXPECT_TRUE(log.has(LogLevel::Error, {file().string()})) << log.dump();
}

TEST_F(SettingsStoreTest, ChangingAKeysTypeIsLogged) {
    test::LogCapture log;
    store.setInt("k", 1);
    store.setString("k", "one");
    // The new type wins and replaces the old value; the change is only worth a warning, while
    // reading with the wrong type is an error.
    EXPECT_EQ(store.getString("k"), "one");
    EXPECT_TRUE(log.has(LogLevel::Warning, {"\"k\"", "int", "string"})) << log.dump();
}

// Uses no fixture, because its SetUp would open the store. Values can still be set and read in
// memory without a file.
TEST(SettingsStoreUnopenedTest, FlushWithoutAFileIsReported) {
    SettingsStore store;
    EXPECT_FALSE(store.isOpen());
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
    store.flush();
    // Starts after flush(), so the error has to come from sync().
    test::LogCapture log;
    EXPECT_FALSE(store.sync());
    EXPECT_TRUE(log.has(LogLevel::Error, {"open"})) << log.dump();
}

}  // namespace
}  // namespace engine
