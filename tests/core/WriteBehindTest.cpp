// The data layer within a frame: its writes wait for the frame's end, its reads see them, a file
// changed several times in one frame is written once, and going to the background or terminating
// waits for the writer thread.

#include <gtest/gtest.h>

#include <functional>

#include "core/AppDelegate.h"
#include "core/Common.h"
#include "core/SaveFile.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/scene/Scene.h"
#include "tests/core/CoreTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr const char* kLog = "saveDuzaveLimeLog.plist";
constexpr const char* kOrder = "limeOrder.plist";

class WriteBehindTest : public coretest::CoreTest {
protected:
    ~WriteBehindTest() override { EXPECT_TRUE(queue().flush()) << "a test left a write pending"; }

    static engine::FileWriteQueue& queue() { return engine::FileWriteQueue::instance(); }
    // The file as the disk holds it, past any pending write.
    static DataMap onDisk(std::string_view name) {
        const auto path = engine::FileSystem::instance().writableFile(name);
        const auto bytes = engine::FileSystem::instance().readFile(*path);
        return bytes ? engine::plist::parse(*bytes, name) : DataMap{};
    }
    static std::size_t linesOf(const DataMap& log) { return log.get("saveLimeLog").asList().size(); }
};

TEST_F(WriteBehindTest, TwoLinesInAFrameReachTheDiskOnceAtItsEnd) {
    putWorking(kLog, {{"saveLimeLog", DataList{}}});
    const int writesBefore = queue().fileWrites();
    queue().hold();

    Common::addTalkReult(0, "おはよう", 0, 0);
    Common::addTalkReult(0, "%sくん", 1, 0);

    EXPECT_EQ(linesOf(onDisk(kLog)), 0u);
    EXPECT_EQ(linesOf(Common::getLimeLog("Duzave")), 2u);
    EXPECT_EQ(manager().limeLogMap, Common::getLimeLog("Duzave"));
    EXPECT_TRUE(queue().sync());
    EXPECT_EQ(linesOf(Common::getLimeLog("Duzave")), 2u) << "handed over, and still read as written";
    EXPECT_TRUE(queue().flush());
    EXPECT_EQ(queue().fileWrites() - writesBefore, 1);
    EXPECT_EQ(onDisk(kLog), Common::getLimeLog("Duzave"));
}

TEST_F(WriteBehindTest, AnUnchangedTalkOrderIsNotWritten) {
    putWorking(kOrder, {{"limeOrder", DataList{2, 0, 1}}});
    queue().hold();

    Common::setLimeOrder(2);
    EXPECT_EQ(queue().pendingCount(), 0u);

    Common::setLimeOrder(1);
    EXPECT_EQ(queue().pendingCount(), 1u);
    EXPECT_EQ(working(kOrder).get("limeOrder"), DataValue(DataList{1, 2, 0}));
}

// The runner holds the queue for the length of a frame and syncs it at the end.
TEST_F(WriteBehindTest, TheFrameLoopWritesAtTheEndOfTheFrame) {
    putWorking(kLog, {{"saveLimeLog", DataList{}}});
    engine::Scene* scene = engine::Scene::create();
    app().run(scene);
    bool ran = false;
    std::size_t linesOnDiskDuringTheFrame = 1;
    scene->scheduleOnce(
        "post",
        [&](float) {
            Common::addTalkReult(0, "こんにちは", 0, 0);
            linesOnDiskDuringTheFrame = linesOf(onDisk(kLog));
            ran = true;
        },
        engine::seconds(0));

    app().frames(2);

    ASSERT_TRUE(ran);
    EXPECT_EQ(linesOnDiskDuringTheFrame, 0u);
    EXPECT_EQ(linesOf(onDisk(kLog)), 1u);
    EXPECT_FALSE(queue().isHolding());
}

// A long log handed over at a frame's end is on disk once the app has gone to the background (and
// once it terminates): both wait for the writer thread.
TEST_F(WriteBehindTest, BackgroundAndTerminationWaitForTheWriter) {
    constexpr int kLongLog = 20'000;
    AppDelegate delegate;
    const std::function<void()> leaves[] = {[this] { app().enterBackground(); },
                                            [&delegate] { delegate.onTerminate(); }};
    for (const std::function<void()>& leave : leaves) {
        DataList lines;
        for (int i = 0; i < kLongLog; ++i) lines.push_back(DataMap{{"message", "行 " + std::to_string(i)}});
        queue().hold();
        SaveFile::writeWorking(DataMap{{"saveLimeLog", std::move(lines)}}, kLog);
        queue().sync();

        leave();

        EXPECT_EQ(linesOf(onDisk(kLog)), static_cast<std::size_t>(kLongLog));
        EXPECT_EQ(queue().writer().waitingCount(), 0u);
        putWorking(kLog, {{"saveLimeLog", DataList{}}});
    }
}

}  // namespace
