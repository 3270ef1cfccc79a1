// A damaged save file at launch, on the shipped resources: the file is moved aside (kept), its last good
// version takes its place, and the player's progress survives; when no good version is left, what the
// first launch would write never overwrites the progress the other files hold.

#include <filesystem>
#include <functional>
#include <string>

#include "core/AndroidSplashScene.h"
#include "core/AppDelegate.h"
#include "core/Common.h"
#include "core/SaveFile.h"
#include "core/WakeApp.h"
#include "engine/testing/LogRecorder.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"
#include "tests/core/StartupTestKit.h"

namespace {

namespace fs = std::filesystem;
using engine::DataMap;
using Launch = startuptest::ShippedProcess;

constexpr const char* kPlayer = "さとる";
constexpr const char* kStore = "UserDefault.plist";
constexpr const char* kDuzaveLog = "saveDuzaveLimeLog.plist";
constexpr int kFriendsTabScene = 3;

std::string readBytes(const fs::path& file) { return engine::FileSystem::instance().readFile(file).value_or(""); }

// The damages a file can come back with.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> make;
};

const Damage kTruncated{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }};
const Damage kEmpty{"Empty", [](const std::string&) { return std::string(); }};
const Damage kGarbage{"Garbage", [](const std::string&) { return std::string("\x7f\x01 not a property list \xff"); }};
const Damage kWrongRoot{"WrongRoot", [](const std::string&) {
                            return std::string(
                                "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                                "<integer>1</integer></array></plist>");
                        }};

struct DamagedSaveCase {
    std::string name;
    const char* file;
    const char* progressKey;  // the root entry that holds the player's progress in that file
    Damage damage;
};

// A list of lines may have grown since (the talk goes on); anything else is as it was.
void expectProgressKept(const engine::DataValue& now, const engine::DataValue& lastGood) {
    if (!lastGood.isList()) {
        EXPECT_EQ(now, lastGood);
        return;
    }
    ASSERT_GE(now.asList().size(), lastGood.asList().size());
    for (std::size_t i = 0; i < lastGood.asList().size(); ++i) EXPECT_EQ(now.at(i), lastGood.at(i)) << i;
}

class DamagedSavesTest : public startuptest::StartupTest, public ::testing::WithParamInterface<DamagedSaveCase> {
protected:
    fs::path pathOf(const char* file) const { return dataFolder() / file; }

    // A first launch through the loader and the name entry, then two lines in Duzave's talk, each in
    // a frame of its own, and a clear record; the app goes to the background.
    void playAGame() {
        Launch process(dataFolder());
        AppDelegate delegate;
        runTheLoader(process, delegate);
        store().setBool("tutorialWakeUp", true);
        store().setString("user_name", kPlayer);
        store().flush();
        process.app().frames();
        for (const char* line : {"一行目", "二行目"}) {
            Common::addTalkReult(0, line, 1, 0);
            Common::setLimeOrder(2);
            Common::setLimeOrder(0);
            process.app().frames();
        }
        store().setFloat("characterIntimacyGaugeDuzave", 42.0);
        Common::setHeartNumToClear(0, true);
        store().flush();
        process.app().frames();
        process.app().enterBackground();
    }

    // Played, and launched once more: every file has been replaced at least once since the first launch.
    void playAndReturn() {
        playAGame();
        launchAgain();
    }

    // A returning launch up to the scene the loader opens.
    void launchAgain() {
        Launch process(dataFolder());
        AppDelegate delegate;
        ASSERT_TRUE(process.app().launch(delegate));
        process.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));
        process.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
        returnedTo_ = manager().currentScene;
        storedName_ = store().getString("user_name");
        process.app().enterBackground();
    }

    // The launch and the loader (with the first-launch step, when it is due).
    static void runTheLoader(Launch& process, AppDelegate& delegate) {
        ASSERT_TRUE(process.app().launch(delegate));
        process.app().run(WakeApp::createScene());
        process.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
    }

    // A launch closed before the name entry.
    void closedBeforeTheNameEntry() {
        Launch process(dataFolder());
        AppDelegate delegate;
        runTheLoader(process, delegate);
        process.app().enterBackground();
    }

    void TearDown() override {
        engine::FileSystem::instance().setNoHardLinks(false);
        engine::FileSystem::instance().setFailWrites(false);
    }

    int returnedTo_ = -1;
    std::string storedName_;
};

TEST_P(DamagedSavesTest, TheFileIsKeptAsideAndItsLastGoodVersionUsed) {
    const DamagedSaveCase& c = GetParam();
    playAndReturn();
    const fs::path file = pathOf(c.file);
    const std::string lastGood = readBytes(engine::FileSystem::backupOf(file));
    ASSERT_FALSE(lastGood.empty()) << "every rewrite keeps the version before it";
    const std::string damaged = c.damage.make(readBytes(file));
    ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(file, damaged));
    engine::testing::LogRecorder log;

    launchAgain();
    // The talk order is read by the talks tab only: read it (and every file) as the game does.
    const DataMap now = SaveFile::readWorking(c.file);

    EXPECT_EQ(returnedTo_, kFriendsTabScene) << "a returning player is not sent back to the prologue";
    EXPECT_EQ(storedName_, kPlayer);
    const DataMap good = engine::plist::parse(lastGood, c.file);
    ASSERT_TRUE(good.contains(c.progressKey));
    expectProgressKept(now.get(c.progressKey), good.get(c.progressKey));
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_EQ(readBytes(aside), damaged) << "the damaged file is kept as it was";
    EXPECT_TRUE(log.contains("its last good version is used", engine::LogLevel::Error));
    EXPECT_GE(coretest::CoreTest::working(kDuzaveLog).get("saveLimeLog").asList().size(), 1u);
}

std::vector<DamagedSaveCase> allDamagedSaves() {
    std::vector<DamagedSaveCase> cases;
    const std::pair<const char*, const char*> files[] = {
        {kStore, "user_name"},           {"setting.plist", "limeTalkList"},
        {"saveList.plist", "clearList"}, {"limeOrder.plist", "limeOrder"},
        {kDuzaveLog, "saveLimeLog"},     {"saveDuzaveEventLog.plist", "saveEventLog"},
    };
    for (const auto& [file, progressKey] : files) {
        for (const Damage& damage : {kTruncated, kEmpty, kGarbage, kWrongRoot}) {
            std::string name = file;
            std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
            cases.push_back({name + damage.name, file, progressKey, damage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSavesTest, ::testing::ValuesIn(allDamagedSaves()), testnames::ByName());

using LostSavesTest = DamagedSavesTest;

// A store damaged with no good version left: the first launch runs again, but the talk, the save list
// and the talk order that hold progress are not overwritten; nor at the launch after, when the player
// closed the game before the name entry and the store that launch wrote reads as good.
TEST_F(LostSavesTest, ALostStoreLeavesTheProgressOfTheOtherFilesAloneAtEveryLaunchAfter) {
    playAGame();
    const DataMap talk = coretest::CoreTest::working(kDuzaveLog);
    const DataMap saveList = coretest::CoreTest::working("saveList.plist");
    const DataMap order = coretest::CoreTest::working("limeOrder.plist");
    fs::remove(engine::FileSystem::backupOf(pathOf(kStore)));
    ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(pathOf(kStore), "garbage"));
    engine::testing::LogRecorder log;

    for (const char* launch : {"the launch that finds the store lost", "the launch after it"}) {
        SCOPED_TRACE(launch);
        closedBeforeTheNameEntry();
        EXPECT_TRUE(log.contains(std::string(kDuzaveLog) + " holds progress", engine::LogLevel::Warning));
        EXPECT_EQ(coretest::CoreTest::working(kDuzaveLog), talk);
        EXPECT_EQ(coretest::CoreTest::working("saveList.plist"), saveList);
        EXPECT_EQ(coretest::CoreTest::working("limeOrder.plist"), order);
        EXPECT_EQ(manager().saveListMap, saveList);
    }
    EXPECT_TRUE(log.contains("no good earlier version", engine::LogLevel::Error));
}

// A first launch closed before the name entry, twice on a fresh folder: the second writes every file
// afresh, as nothing in them is progress.
TEST_F(LostSavesTest, AFirstLaunchClosedTwiceKeepsNothingAsProgress) {
    closedBeforeTheNameEntry();
    engine::testing::LogRecorder log;
    closedBeforeTheNameEntry();
    EXPECT_FALSE(log.contains("holds progress", engine::LogLevel::Warning));
    EXPECT_TRUE(coretest::CoreTest::workingExists(kDuzaveLog));
}

// A launch that dies inside the recovery of a damaged file (here every write fails from the start
// of the launch, and the process ends without a flush): the next launch still finds the last good
// version of every file.
TEST_F(LostSavesTest, ALaunchKilledInsideTheRecoveryLosesNothing) {
    playAndReturn();
    const auto lastGood = [this](const char* file) {
        return engine::plist::parse(readBytes(engine::FileSystem::backupOf(pathOf(file))), file);
    };
    const DataMap talk = lastGood(kDuzaveLog);
    const DataMap saveList = lastGood("saveList.plist");
    for (const char* file : {kStore, kDuzaveLog, "saveList.plist"}) {
        ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(pathOf(file), "garbage"));
    }
    {
        engine::testing::LogRecorder quiet;
        engine::FileSystem::instance().setFailWrites(true);
        Launch process(dataFolder());
        AppDelegate delegate;
        ASSERT_TRUE(process.app().launch(delegate));
        process.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));
        process.app().advance(engine::seconds(WakeApp::kLoadingDelaySeconds));
        engine::FileSystem::instance().setFailWrites(false);
    }

    launchAgain();

    EXPECT_EQ(returnedTo_, kFriendsTabScene);
    EXPECT_EQ(storedName_, kPlayer);
    expectProgressKept(SaveFile::readWorking(kDuzaveLog).get("saveLimeLog"), talk.get("saveLimeLog"));
    expectProgressKept(SaveFile::readWorking("saveList.plist").get("clearList"), saveList.get("clearList"));
}

// What a kill inside an older build's recovery, or between a file's first backup and the file, leaves:
// the file gone from its name and its backup in place. The backup is the file.
TEST_F(LostSavesTest, AFileGoneFromItsNameIsReadFromItsBackup) {
    playAndReturn();
    for (const char* file : {kStore, kDuzaveLog, "saveList.plist"}) {
        SCOPED_TRACE(file);
        const DataMap lastGood = engine::plist::parse(readBytes(engine::FileSystem::backupOf(pathOf(file))), file);
        ASSERT_FALSE(lastGood.empty());
        fs::remove(pathOf(file));

        launchAgain();

        EXPECT_EQ(returnedTo_, kFriendsTabScene);
        EXPECT_EQ(storedName_, kPlayer);
        EXPECT_EQ(SaveFile::readWorking(file).get(file == kStore ? "user_name" : "saveLimeLog"),
                  lastGood.get(file == kStore ? "user_name" : "saveLimeLog"));
    }
}

// A full disk while the launch refreshes the setting data, before the frame loop runs: the write is
// not dropped but retried, and lands once space returns.
TEST_F(LostSavesTest, AFullDiskBeforeTheFrameLoopLosesNoWrite) {
    playAGame();
    DataMap setting = coretest::CoreTest::working("setting.plist");
    const engine::DataValue shippedAds = setting.get("orvel_ad");
    setting.erase("orvel_ad");
    ASSERT_TRUE(
        engine::FileSystem::instance().writeFileAtomically(pathOf("setting.plist"), engine::plist::toXml(setting)));

    {
        Launch process(dataFolder());
        AppDelegate delegate;
        engine::testing::LogRecorder quiet;
        engine::FileSystem::instance().setFailWrites(true);
        ASSERT_TRUE(process.app().launch(delegate));
        engine::FileSystem::instance().setFailWrites(false);
        process.app().advance(engine::seconds(AndroidSplashScene::kSplashSeconds));
        process.app().enterBackground();
    }

    EXPECT_EQ(coretest::CoreTest::working("setting.plist").get("orvel_ad"), shippedAds);
}

// Without hard links (FAT, exFAT, some network mounts) a damaged store is copied aside and its backup
// used; the launches after keep the progress.
TEST_F(LostSavesTest, WithoutHardLinksADamagedStoreKeepsTheProgress) {
    engine::FileSystem::instance().setNoHardLinks(true);
    playAndReturn();
    const DataMap talk = coretest::CoreTest::working(kDuzaveLog);
    ASSERT_TRUE(engine::FileSystem::instance().writeFileAtomically(pathOf(kStore), "garbage"));

    launchAgain();
    launchAgain();
    engine::FileSystem::instance().setNoHardLinks(false);

    EXPECT_EQ(returnedTo_, kFriendsTabScene);
    EXPECT_EQ(storedName_, kPlayer);
    EXPECT_EQ(coretest::CoreTest::working(kDuzaveLog), talk);
    EXPECT_EQ(readBytes(pathOf("UserDefault.plist.damaged")), "garbage");
}

// An older build wrote only the five refreshed entries over a damaged working setting data (here with
// the talk scripts of another type, too): the next launch puts the talk scripts, names and the rest
// back from the shipped copy.
TEST_F(LostSavesTest, ASettingDataWithOnlyTheRefreshedEntriesIsRebuilt) {
    playAGame();
    const DataMap full = coretest::CoreTest::working("setting.plist");
    DataMap fiveKeys;
    for (const char* key : {"faceList", "characterProfile", "eventLoadTextureList", "orvel_ad", "orvel_twitter_ad"}) {
        fiveKeys.set(key, full.get(key));
    }
    fiveKeys.set("limeTalkList", "a text where the talk scripts were");
    ASSERT_TRUE(
        engine::FileSystem::instance().writeFileAtomically(pathOf("setting.plist"), engine::plist::toXml(fiveKeys)));
    engine::testing::LogRecorder log;

    launchAgain();

    EXPECT_EQ(returnedTo_, kFriendsTabScene);
    EXPECT_TRUE(log.contains("lacked", engine::LogLevel::Warning));
    EXPECT_EQ(coretest::CoreTest::working("setting.plist"), full);
    EXPECT_EQ(manager().settingMap.get("limeTalkList"), full.get("limeTalkList"));
}

// "tutorialWakeUp" of another type: only an accepted name writes it, so the player is a returning one.
TEST_F(LostSavesTest, AFirstLaunchFlagOfAnotherTypeStillMeansReturning) {
    playAGame();
    {
        Launch process(dataFolder());
        store().setInt("tutorialWakeUp", 1);
        store().flush();
        ASSERT_TRUE(store().sync());
    }

    launchAgain();

    EXPECT_EQ(returnedTo_, kFriendsTabScene);
    EXPECT_EQ(storedName_, kPlayer);
}

}  // namespace
