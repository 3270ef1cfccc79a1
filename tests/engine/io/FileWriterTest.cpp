// The writer thread: the order of its writes, the newest content of a path winning, and whole files
// only, also when the process is killed in the middle of a write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriter.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/KilledProcess.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/io/WriterContent.h"

namespace engine {
namespace {

using Content = FileWriter::Content;
using test::writerContent;

// Failed writes are tried again only by flush(): on a slow machine (or under a sanitizer) a retry due
// by time would otherwise land between two flushes, out of the first order.
constexpr FileWriter::Clock::duration kRetryOnlyByFlush = std::chrono::hours(1);

DataMap onDisk(const std::filesystem::path& file) {
    const auto bytes = FileSystem::instance().readFile(file);
    return bytes ? plist::parse(*bytes, file.string()) : DataMap{};
}

class FileWriterTest : public ::testing::Test {
protected:
    void TearDown() override { FileSystem::instance().setFailWrites(false); }
    test::TempFolder temp;
};

TEST_F(FileWriterTest, FilesAreWrittenInTheOrderTheyWereHandedOver) {
    FileWriter writer;
    const std::vector<std::string> paths{(temp / "c.plist").string(), (temp / "a.plist").string(),
                                         (temp / "b.plist").string()};
    for (std::size_t i = 0; i < paths.size(); ++i) writer.submit(paths[i], writerContent(static_cast<int>(i)), i);

    EXPECT_TRUE(writer.flush());

    std::vector<std::string> order;
    for (const FileWriter::Written& written : writer.finished()) order.push_back(written.path);
    EXPECT_EQ(order, paths);
    EXPECT_EQ(writer.waitingCount(), 0u);
}

// While a path waits (here behind a full disk) a newer content replaces the one it had, and the job
// keeps its place: the newest content of every path lands, in the first order.
TEST_F(FileWriterTest, TheNewestContentOfAPathWinsAndKeepsItsPlace) {
    FileWriter writer(kRetryOnlyByFlush);
    const std::string first = (temp / "first.plist").string();
    const std::string second = (temp / "second.plist").string();
    FileSystem::instance().setFailWrites(true);
    {
        test::LogCapture quiet;
        writer.submit(first, writerContent(1), 1);
        writer.submit(second, writerContent(2), 2);
        EXPECT_FALSE(writer.flush());
        writer.submit(first, writerContent(3), 3);
    }
    FileSystem::instance().setFailWrites(false);

    EXPECT_TRUE(writer.flush());

    const std::vector<FileWriter::Written> written = writer.finished();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].path, first);
    EXPECT_EQ(written[0].generation, 3u);
    EXPECT_EQ(onDisk(first).get("version").asInt(), 3);
    EXPECT_EQ(onDisk(second).get("version").asInt(), 2);
}

// A process killed with SIGKILL while its writer replaces a long file over and over, at a different
// time after its first write in each trial: afterwards the file is one whole version, never a half
// one, and so is its backup.
TEST_F(FileWriterTest, AKilledWriterNeverLeavesAHalfFile) {
    constexpr int kTrials = 24;
    constexpr int kLines = 3000;
    constexpr auto kLongestRun = std::chrono::milliseconds(60);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const std::filesystem::path file = temp / ("saveDuzaveLimeLog" + std::to_string(trial) + ".plist");
        test::KilledProcess writer({"replace", file.string(), std::to_string(kLines)});
        ASSERT_TRUE(writer.started());
        ASSERT_TRUE(test::KilledProcess::waitFor(file)) << "the writer program never wrote";
        std::this_thread::sleep_for(kLongestRun * trial / kTrials);
        writer.kill();

        const DataMap read = onDisk(file);
        ASSERT_TRUE(read.get("version").isInt()) << "a half file";
        EXPECT_EQ(read.get("saveLimeLog").asList().size(), static_cast<std::size_t>(kLines));
        EXPECT_TRUE(onDisk(FileSystem::backupOf(file)).get("version").isInt()) << "a half backup";
    }
    FileSystem::instance().removeStaleTemporaries(temp.path());
}

}  // namespace
}  // namespace engine
