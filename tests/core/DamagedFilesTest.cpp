// Damaged, foreign or missing save files: every operation logs and falls back, none crashes, and no
// readable data is lost.

#include <functional>
#include <string>

#include "core/AppDelegate.h"
#include "core/Common.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/scene/Scene.h"
#include "engine/testing/LogRecorder.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

// Opens three elements and closes none, so the text is not well-formed XML and holds no complete
// entry to recover.
constexpr const char* kGarbage = "<plist><dict><key>broken";

// One row of the table: "content" is put at "file", "operation" runs, then "logged" is searched
// for as part of a warning and "check" looks at what the files hold. The text members are borrowed
// pointers, so whatever they point to must outlive the test run.
struct DamageCase {
    const char* name;
    const char* file;
    const char* content;  // null: the file is missing
    std::function<void()> operation;
    const char* logged;
    std::function<void(coretest::CoreTest&)> check;
};

class DamagedFileTest : public coretest::CoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, LogsAndFallsBack) {
    const DamageCase& c = GetParam();
    // Null and empty content differ: null writes nothing, so the operation meets a missing file
    // rather than a blank one.
    if (c.content != nullptr) {
        putWorkingText(c.file, c.content);
    }
    // The recorder has to exist before the operation runs, since the fallback is announced only
    // during that call.
    engine::testing::LogRecorder log;

    c.operation();

    EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Warning)) << "expected a log line with: " << c.logged;
    c.check(*this);
}

std::string xml(const DataMap& root) { return engine::plist::toXml(root); }

// These texts stand at namespace scope because the rows below keep only their c_str() pointers; a
// temporary string would be gone before the test reads it.
const std::string kLogWithStringLines = xml({{"saveLimeLog", "not a list"}});
// A valid list without lines, unlike a missing key: the removal finds its list and has nothing to
// take from it.
const std::string kEmptyLog = xml({{"saveLimeLog", DataList{}}});
// Readable, but under the key "order" instead of "limeOrder", so the talk order counts as missing
// while the file still holds data worth keeping.
const std::string kForeignOrder = xml({{"order", DataList{1, 2}}});

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFileTest,
    ::testing::Values(
        DamageCase{"UnreadableTalkOrderStartsAfresh", "limeOrder.plist", kGarbage, [] { Common::setLimeOrder(2); },
                   "starting \"limeOrder\" afresh",
                   [](coretest::CoreTest&) {
                       // Nothing could be read, so the new order holds just the character that was
                       // set: [2].
                       EXPECT_EQ(coretest::CoreTest::working("limeOrder.plist").get("limeOrder"),
                                 DataValue(DataList{2}));
                   }},
        DamageCase{"ForeignTalkOrderKeepsItsOtherKeys", "limeOrder.plist", kForeignOrder.c_str(),
                   [] { Common::setLimeOrder(0); }, "missing \"limeOrder\"",
                   [](coretest::CoreTest&) {
                       const DataMap order = coretest::CoreTest::working("limeOrder.plist");
                       EXPECT_EQ(order.get("limeOrder"), DataValue(DataList{0}));
                       // The new order has to be merged into the map that was read. Writing a
                       // fresh map with "limeOrder" alone would lose this entry.
                       EXPECT_EQ(order.get("order"), DataValue(DataList{1, 2}));
                   }},
        DamageCase{"MistypedLimeLogStartsAFreshLineList", "saveDuzaveLimeLog.plist", kLogWithStringLines.c_str(),
                   [] { Common::addTalkReult(0, "やあ", 0, 0); }, "\"saveLimeLog\" is string, expected list",
                   [](coretest::CoreTest&) {
                       // The string is replaced by a list, not turned into a first line: one added
                       // line gives size 1, not 2.
                       EXPECT_EQ(
                           coretest::CoreTest::working("saveDuzaveLimeLog.plist").get("saveLimeLog").asList().size(),
                           1u);
                   }},
        DamageCase{"MissingLimeLogGetsItsFirstLine", "saveMayuLimeLog.plist", nullptr,
                   [] { Common::addTalkReult(3, "はじめまして", 0, 0); }, "missing \"saveLimeLog\"",
                   [](coretest::CoreTest&) {
                       EXPECT_EQ(
                           coretest::CoreTest::working("saveMayuLimeLog.plist").get("saveLimeLog").asList().size(), 1u);
                   }},
        DamageCase{"RemovingFromAnEmptyLogWritesNothing", "saveItsukiLimeLog.plist", kEmptyLog.c_str(),
                   [] { Common::removeLastTalkResult(2); }, "no line to remove",
                   [](coretest::CoreTest&) {
                       // Compares the whole root, so a dropped key or an extra entry fails as well
                       // as a changed list.
                       EXPECT_EQ(coretest::CoreTest::working("saveItsukiLimeLog.plist"),
                                 (DataMap{{"saveLimeLog", DataList{}}}));
                   }},
        DamageCase{
            "NoStartingEventLogLeavesHersAlone", "saveMisakiEventLog.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>saveEventLog</key><dict><key>Part1</key>"
            "<string>played</string></dict></dict></plist>",
            [] { Common::resetEventSelectEvent(1); }, "missing \"eventTalk/Misaki\"",
            [](coretest::CoreTest&) {
                // The reset has no starting log to copy from, so the played part must stay as it
                // was instead of being cleared.
                EXPECT_EQ(
                    coretest::CoreTest::working("saveMisakiEventLog.plist").get("saveEventLog").get("Part1").asString(),
                    "played");
            }}),
    testnames::ByName());

using DamagedDataTest = coretest::CoreTest;

TEST_F(DamagedDataTest, AResetWithoutAShippedScriptKeepsTheWorkingOne) {
    // The shipped file parses but has no "limeTalkList", so the reset finds no script to restore
    // from.
    putResource("setting.plist", {{"name", DataMap{}}});
    putWorking("setting.plist", {{"limeTalkList", DataMap{{"Duzave", DataList{DataMap{{"message", "台本"}}}}}}});
    engine::testing::LogRecorder log;

    Common::resetLimeData(0);

    EXPECT_TRUE(log.contains("missing \"limeTalkList/Duzave\"", engine::LogLevel::Warning));
    // The working file holds the only copy of this script; overwriting it with the missing shipped
    // one would lose it for good.
    EXPECT_EQ(working("setting.plist").get("limeTalkList").get("Duzave").at(0).get("message").asString(), "台本");
    // The missing script does not end the reset early: the unlock flag is still stored. The
    // default is false, so true can only come from the store.
    EXPECT_TRUE(store().getBool("characterUnlock_Duzave", false));
}

TEST_F(DamagedDataTest, AWaitStoredAsTextReadsItsDefaultInTheCatchUp) {
    store().setBool("tutorialWakeUp", true);
    store().setString("limeReturnTimeDuzave", "25");
    // Puts the move to the background ten seconds before the test clock's present, which gives the
    // catch-up some elapsed time to work on.
    store().setInt("backgroundTime", static_cast<int>(app().clock().now() - 10));
    engine::testing::LogRecorder log;

    AppDelegate delegate;
    delegate.timerCalculation();

    // Falling back to a default must not write that default over the stored text.
    EXPECT_EQ(store().getString("limeReturnTimeDuzave"), "25");
    EXPECT_FALSE(log.lines().empty());
}

// Outside a frame the write is waited for: when it fails the previous file stays, the failure is said,
// and the change is not dropped but retried like a frame's: it lands when the disk has room again.
TEST_F(DamagedDataTest, AFailedWriteOutsideAFrameKeepsThePreviousFileAndLandsLater) {
    putWorking("limeOrder.plist", {{"limeOrder", DataList{1, 0}}});
    engine::testing::LogRecorder log;
    // Switched on only after the starting order is in place, as that order has to be on the disk
    // for the comparison below.
    engine::FileSystem::instance().setFailWrites(true);

    Common::setLimeOrder(0);

    const auto path = engine::FileSystem::instance().writableFile("limeOrder.plist");
    // Reads and parses the file itself, while working() also sees a change that is still waiting
    // to be written. During the failure the two differ: [1, 0] on the disk, [0, 1] for readers.
    const auto onDisk = [&path] {
        return engine::plist::parse(*engine::FileSystem::instance().readFile(*path), "limeOrder.plist")
            .get("limeOrder");
    };
    EXPECT_TRUE(log.contains("cannot write " + path->string(), engine::LogLevel::Error));
    EXPECT_EQ(onDisk(), DataValue(DataList{1, 0}));
    // Setting character 0 moves it to the front instead of adding it twice: [1, 0] becomes [0, 1].
    EXPECT_EQ(working("limeOrder.plist").get("limeOrder"), DataValue(DataList{0, 1})) << "reads see the change";
    engine::FileSystem::instance().setFailWrites(false);
    // The change is not made again here, so the flush can only land the one kept from the failed
    // write.
    EXPECT_TRUE(engine::FileWriteQueue::instance().flush());
    EXPECT_EQ(onDisk(), DataValue(DataList{0, 1}));
}

// In a frame a failed write stays on its way: the frame's change lands when the disk has room again.
TEST_F(DamagedDataTest, AFrameWrittenOnAFullDiskLandsWhenSpaceReturns) {
    putWorking("limeOrder.plist", {{"limeOrder", DataList{1, 0}}});
    engine::FileSystem::instance().setFailWrites(true);
    engine::testing::LogRecorder log;
    engine::Scene* scene = engine::Scene::create();
    app().run(scene);
    // With no delay the callback runs in one of the next frames, so the order changes inside a
    // frame and not directly from the test body as in the test above.
    scene->scheduleOnce(
        "order", [](float) { Common::setLimeOrder(0); }, engine::seconds(0));

    // Lets the callback run and leaves further frames in which the write meets the full disk.
    app().frames(3);

    EXPECT_EQ(working("limeOrder.plist").get("limeOrder"), DataValue(DataList{0, 1})) << "reads see the change";
    engine::FileSystem::instance().setFailWrites(false);
    EXPECT_TRUE(engine::FileWriteQueue::instance().flush());
    const auto path = engine::FileSystem::instance().writableFile("limeOrder.plist");
    // Checks the file's own bytes, since working() already gave the new order before anything was
    // written.
    EXPECT_EQ(engine::plist::parse(*engine::FileSystem::instance().readFile(*path), "limeOrder.plist").get("limeOrder"),
              DataValue(DataList{0, 1}));
}

}  // namespace
