// Reading a save file that cannot be read: it is moved aside under a name nothing overwrites, and its
// backup (the version before the last write, or the first version's copy) takes its place.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/KilledProcess.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

constexpr int kTooDeep = 300;

struct DamageCase {
    const char* name;
    std::string bytes;
};

const std::vector<DamageCase> kDamages{
    {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>level</key><integer>4"},
    {"empty", ""},
    {"garbage", "\x01\x02 not a property list \xff"},
    {"a list at the root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
    {"nested too deep",
     [] {
         std::string xml = "<plist><dict><key>a</key>";
         for (int level = 0; level < kTooDeep; ++level) xml += "<array>";
         return xml;
     }()},
};

class SaveFileRecoveryTest : public ::testing::Test {
protected:
    void TearDown() override {
        FileSystem::instance().setNoHardLinks(false);
        FileSystem::instance().setFailWrites(false);
        EXPECT_TRUE(FileWriteQueue::instance().sync());
    }

    // An empty folder on a file system with hard links or, for a case of the loop, one without.
    void startOver(bool links) {
        FileSystem::instance().setNoHardLinks(!links);
        std::filesystem::remove_all(temp.path());
        std::filesystem::create_directories(temp.path());
    }

    [[nodiscard]] std::filesystem::path file() const { return temp / "save.plist"; }
    [[nodiscard]] std::filesystem::path aside(const char* suffix = "") const {
        return temp / (std::string("save.plist.damaged") + suffix);
    }

    test::TempFolder temp;
};

// On a file system with hard links and on one without (FAT, exFAT, some network mounts), where the
// damaged file is copied aside.
TEST_F(SaveFileRecoveryTest, ADamagedFileGivesWayToItsLastGoodVersion) {
    for (const bool links : {true, false})
        for (const DamageCase& damage : kDamages) {
            SCOPED_TRACE(std::string(damage.name) + (links ? "" : ", without hard links"));
            startOver(links);
            ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}}, file()));
            ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}}, file()));
            temp.write("save.plist", damage.bytes);
            test::LogCapture log;

            const plist::SaveFileRead read = plist::readSaveFile(file());

            EXPECT_EQ(read.outcome, plist::ReadOutcome::Recovered);
            EXPECT_EQ(read.root, (DataMap{{"level", 3}}));
            EXPECT_EQ(plist::readFile(file()), (DataMap{{"level", 3}})) << "the good version is back in place";
            EXPECT_EQ(test::TempFolder::read(aside()), damage.bytes) << "the damaged file is kept as it was";
            EXPECT_TRUE(log.has(LogLevel::Error, {file().string(), "save.plist.damaged", "last good version"}))
                << log.dump();
            EXPECT_EQ(log.lines().size(), 1u) << log.dump();
            EXPECT_EQ(plist::readFile(FileSystem::backupOf(file())), (DataMap{{"level", 3}}))
                << "the backup is untouched";
        }
}

// Without hard links the next writes keep the good version as the backup: never the damaged file,
// never the new nearly empty content over it.
TEST_F(SaveFileRecoveryTest, WithoutHardLinksTheBackupStaysTheLastGoodVersion) {
    FileSystem::instance().setNoHardLinks(true);
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}, {"hearts", 5}}, file()));
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}, {"hearts", 5}}, file()));
    temp.write("save.plist", "garbage");
    {
        test::LogCapture quiet;
        ASSERT_EQ(plist::readSaveFile(file()).outcome, plist::ReadOutcome::Recovered);
    }

    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 5}}, file()));

    EXPECT_EQ(plist::readFile(FileSystem::backupOf(file())), (DataMap{{"level", 3}, {"hearts", 5}}));
    EXPECT_EQ(test::TempFolder::read(aside()), "garbage");
}

// A kill or a full disk at any step of the recovery: the name or its backup still holds the good
// version, and the next read finds it. Here the write that puts the good version back fails.
TEST_F(SaveFileRecoveryTest, ARecoveryCutShortLeavesAGoodVersionForTheNextRead) {
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}}, file()));
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}}, file()));
    temp.write("save.plist", "garbage");
    test::LogCapture log;
    FileSystem::instance().setFailWrites(true);
    EXPECT_EQ(plist::readSaveFile(file()).root, (DataMap{{"level", 3}}));
    FileSystem::instance().setFailWrites(false);

    const plist::SaveFileRead next = plist::readSaveFile(file());

    EXPECT_EQ(next.outcome, plist::ReadOutcome::Recovered);
    EXPECT_EQ(next.root, (DataMap{{"level", 3}}));
    EXPECT_EQ(plist::readFile(file()), (DataMap{{"level", 3}}));
}

// A file gone from its name while its backup is there (a kill between a first backup and its file,
// or inside an older build's recovery): the backup is the file.
TEST_F(SaveFileRecoveryTest, AMissingFileWithABackupIsItsBackup) {
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}}, file()));
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}}, file()));
    std::filesystem::remove(file());
    test::LogCapture log;

    const plist::SaveFileRead read = plist::readSaveFile(file());

    EXPECT_EQ(read.outcome, plist::ReadOutcome::Recovered);
    EXPECT_EQ(read.root, (DataMap{{"level", 3}}));
    EXPECT_EQ(plist::readFile(file()), (DataMap{{"level", 3}})) << "the backup is put back under the name";
    EXPECT_TRUE(log.has(LogLevel::Error, {file().string(), "is missing", "last good version"})) << log.dump();
}

// Neither a link nor a copy can keep the damaged file aside (no links, a full disk): it stays under
// its name, the backup is read, and the next write does not make the damaged file the backup.
TEST_F(SaveFileRecoveryTest, ADamagedFileThatCannotBeKeptAsideNeverBecomesTheBackup) {
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}}, file()));
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}}, file()));
    temp.write("save.plist", "garbage");
    FileSystem::instance().setNoHardLinks(true);
    FileSystem::instance().setFailWrites(true);
    test::LogCapture log;

    EXPECT_EQ(plist::readSaveFile(file()).root, (DataMap{{"level", 3}}));
    EXPECT_EQ(test::TempFolder::read(file()), "garbage");
    FileSystem::instance().setFailWrites(false);
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 5}}, file()));

    EXPECT_EQ(plist::readFile(FileSystem::backupOf(file())), (DataMap{{"level", 3}}));
    EXPECT_TRUE(log.has(LogLevel::Error, {file().string(), "left in place", "last good version"})) << log.dump();
}

// Its own copy, not a link to it: damage to the file's bytes does not reach the backup.
TEST_F(SaveFileRecoveryTest, AFileWrittenOnceHasItsOwnCopyToFallBackOn) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "with hard links" : "without hard links");
        startOver(links);
        ASSERT_TRUE(plist::writeFile(DataMap{{"level", 1}}, file()));
        std::ofstream(file(), std::ios::in | std::ios::out | std::ios::binary).write("garbage", 7);
        test::LogCapture log;

        EXPECT_EQ(plist::readSaveFile(file()).root, (DataMap{{"level", 1}}));
    }
}

TEST_F(SaveFileRecoveryTest, WithNoGoodVersionLeftTheReadIsEmptyAndSaysSo) {
    temp.write("save.plist", "garbage");
    test::LogCapture log;

    const plist::SaveFileRead read = plist::readSaveFile(file());

    EXPECT_EQ(read.outcome, plist::ReadOutcome::Lost);
    EXPECT_TRUE(read.root.empty());
    EXPECT_EQ(test::TempFolder::read(aside()), "garbage");
    EXPECT_FALSE(FileSystem::instance().fileExists(file()));
    EXPECT_TRUE(log.has(LogLevel::Error, {file().string(), "no good earlier version"})) << log.dump();
}

TEST_F(SaveFileRecoveryTest, AFileDamagedAgainNeverOverwritesTheOneKeptBefore) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "with hard links" : "without hard links");
        startOver(links);
        ASSERT_TRUE(plist::writeFile(DataMap{{"level", 1}}, file()));
        test::LogCapture log;
        temp.write("save.plist", "first damage");
        ASSERT_EQ(plist::readSaveFile(file()).outcome, plist::ReadOutcome::Recovered);
        temp.write("save.plist", "second damage");
        ASSERT_EQ(plist::readSaveFile(file()).outcome, plist::ReadOutcome::Recovered);

        EXPECT_EQ(test::TempFolder::read(aside()), "first damage");
        EXPECT_EQ(test::TempFolder::read(aside("-2")), "second damage");
    }
}

// A process killed at any moment of a recovery (one that damages the file and recovers it over and
// over, killed at a different time in each trial): the next read still finds the good version.
TEST_F(SaveFileRecoveryTest, AKillAtAnyMomentOfARecoveryLosesNothing) {
    constexpr int kTrials = 24;
    constexpr auto kLongestRun = std::chrono::milliseconds(60);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        std::filesystem::remove_all(temp.path());
        std::filesystem::create_directories(temp.path());
        ASSERT_TRUE(plist::writeFile(DataMap{{"level", 3}}, file()));
        ASSERT_TRUE(plist::writeFile(DataMap{{"level", 4}}, file()));
        test::KilledProcess recovering({"recover", file().string()});
        ASSERT_TRUE(recovering.started());
        ASSERT_TRUE(test::KilledProcess::waitFor(aside())) << "the program never recovered the file";
        std::this_thread::sleep_for(kLongestRun * trial / kTrials);
        recovering.kill();
        test::LogCapture quiet;

        EXPECT_EQ(plist::readSaveFile(file()).root, (DataMap{{"level", 3}}));
    }
}

TEST_F(SaveFileRecoveryTest, MissingAndReadableFilesAreNotTouched) {
    EXPECT_EQ(plist::readSaveFile(file()).outcome, plist::ReadOutcome::Missing);
    ASSERT_TRUE(plist::writeFile(DataMap{{"level", 1}}, file()));
    EXPECT_EQ(plist::readSaveFile(file()).outcome, plist::ReadOutcome::Read);
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"save.plist", "save.plist.bak"}));
}

}  // namespace
}  // namespace engine
