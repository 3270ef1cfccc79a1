// The shipped res/ save files are valid for their containers: every lookup the game makes in them
// resolves without a warning, and Duzave's talk has lines, a question and an event to post.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/EventDefaults.h"
#include "core/EventLog.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/SaveFile.h"
#include "core/SaveList.h"
#include "core/SettingData.h"
#include "core/ShareTexts.h"
#include "core/ShopItems.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/LogRecorder.h"
#include "tests/core/CoreTestKit.h"

namespace {

// Loads the shipped resource files through the containers in core and makes lookups in them for
// each of the four heroines. The fixture points the file system at the source tree before a test
// loads anything. It also records the log for the whole test, so a lookup that gives a default but
// logs a line still fails the first test's last check. The other tests compare data that must
// agree with something else: gift amounts with picture names, and talk entries with the fields
// their tag calls for.
const char* const kHeroines[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};

class ResourceDataTest : public ::testing::Test {
protected:
    ResourceDataTest() {
        engine::FileSystem& files = engine::FileSystem::instance();
        // Must come before the first load. The search path lets files be named without their
        // folder, while names starting with res/ are found from the root.
        files.setResourceRoot(coretest::sourceRoot());
        files.addSearchPath("res");
    }
    // As a member it is constructed before the constructor's body runs, so messages from the
    // set-up are recorded too.
    engine::testing::LogRecorder log;
};

TEST_F(ResourceDataTest, EveryContainerLookupResolves) {
    const SettingData setting = SettingData::loadResource();
    const SaveList saveList = SaveList::loadResource();
    const EventDefaults defaults = EventDefaults::loadResource();
    const ShareTexts shares = ShareTexts::fromMap(SaveFile::readResource(ShareTexts::kFileName));
    for (const char* name : kHeroines) {
        EXPECT_FALSE(setting.talkList(name).empty()) << name;
        EXPECT_TRUE(setting.displayName(name).has_value()) << name;
        for (const char* part : {"Part1", "Part2", "Part3"}) {
            // Parts 1 to 3 hold two entries each and need no ending; part 4 is looked up by ending
            // instead.
            EXPECT_EQ(setting.eventTalk(name, part).size(), 2u) << name << part;
        }
        for (const char* ending : {"Good1", "Good2", "Bad1", "Bad2"}) {
            EXPECT_FALSE(setting.eventTalk(name, "Part4", ending).empty()) << name << ending;
        }
        EXPECT_TRUE(saveList.clearRecord(name, true).has_value()) << name;
        EXPECT_TRUE(saveList.clearRecord(name, false).has_value()) << name;
        EXPECT_NE(defaults.startingLog(name), nullptr) << name;
        EXPECT_FALSE(shares.text(name).empty()) << name;
        // The starting logs are empty but well formed.
        const LimeLog startingLines = LimeLog::loadResource(name);
        EXPECT_TRUE(startingLines.lines().empty()) << name;
        const EventLog startingEvents = EventLog::loadResource(name);
        EXPECT_TRUE(startingEvents.scripts().empty()) << name;
    }
    EXPECT_FALSE(shares.text(ShareTexts::kMyPageKey).empty());
    // The starting order lists each heroine's id once, from 0 to 3.
    EXPECT_EQ(LimeOrder::loadResource().order(), (std::vector<int>{0, 1, 2, 3}));
    const ShopItems shop = ShopItems::fromMap(SaveFile::readResource(ShopItems::kFileName));
    const engine::DataList& rows = shop.itemList();
    // Stops the test on an empty list, since the loop below reads row 0.
    ASSERT_FALSE(rows.empty());
    for (const char* key :
         {"cellType", "itemType", "getItemNum", "buyNum", "btnText", "explanatoryText", "imageFileName"}) {
        EXPECT_TRUE(rows.at(0).asMap().contains(key)) << key;
    }
    for (const char* key : {"episodeTitleList", "eventLoadTextureList", "faceList", "characterProfile", "LoginBonus",
                            "app", "orvel_ad", "orvel_twitter_ad"}) {
        EXPECT_TRUE(setting.data().contains(key)) << key;
    }
    // Stands last so that it covers all lookups above. The text after << is evaluated only when
    // the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(ResourceDataTest, EveryLoginGiftAmountHasItsAmountPicture) {
    const SettingData setting = SettingData::loadResource();
    const engine::DataList& gifts = setting.data().get("LoginBonus").asList();
    constexpr std::size_t kGiftsShown = 6;
    // The loop reads indexes 0 to 5, so a shorter list must end the test here.
    ASSERT_GE(gifts.size(), kGiftsShown);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSheet("res/image_plists/loginGift.plist"));
    for (std::size_t k = 0; k < kGiftsShown; ++k) {
        // The 0 is a fixed part of the name, not padding: an amount of 5 gives text_login05.png
        // and 10 gives text_login010.png.
        const std::string frame = "text_login0" + std::to_string(gifts.at(k).get("itemNum").asInt()) + ".png";
        EXPECT_TRUE(cache.hasFrame(frame)) << frame << ": the gift button would show a grey box";
    }
    // The cache is shared by the whole process, so the frames are dropped before other tests look
    // for theirs.
    cache.removeAll();
}

TEST_F(ResourceDataTest, DuzavesTalkHasLinesAQuestionWithItsRepliesAndAnEvent) {
    const SettingData setting = SettingData::loadResource();
    const engine::DataList& talk = setting.talkList("Duzave");
    int lines = 0;
    int questions = 0;
    int events = 0;
    for (const engine::DataValue& entry : talk) {
        for (const char* key : {"message", "talkTag", "talkerTag"}) {
            EXPECT_TRUE(entry.asMap().contains(key)) << key;
        }
        // Tag 0 counts as a line, 1 as a question and 3 as an event; entries with other tags are
        // checked only for the three common keys.
        const int tag = entry.get("talkTag").asInt();
        lines += tag == 0 ? 1 : 0;
        if (tag == 1) {
            ++questions;
            EXPECT_EQ(entry.get("questionList").asList().size(), entry.get("answerList").asList().size());
            // Needed beside the size comparison, which two empty lists would pass.
            EXPECT_FALSE(entry.get("answerList").asList().empty());
        }
        if (tag == 3) {
            ++events;
            EXPECT_TRUE(entry.asMap().contains("eventPart"));
            EXPECT_EQ(entry.get("eventPlayMode").asInt(), 0);
        }
    }
    // Lower limits, so the talk can grow without a change here.
    EXPECT_GE(lines, 3);
    EXPECT_GE(questions, 1);
    EXPECT_GE(events, 1);
}

}  // namespace
