// Common's data layer: talk order, LIME log writers, clear records, event log and save points, event
// script selection, counters and the character names.

#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "engine/testing/LogRecorder.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

DataList ids(const std::vector<int>& values) {
    DataList list;
    for (int v : values) {
        list.push_back(v);
    }
    return list;
}

struct OrderCase {
    const char* name;
    std::vector<int> before;
    int moved;
    std::vector<int> after;
};

class LimeOrderTest : public coretest::CoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LimeOrderTest, MovesTheHeroineToTheFrontExactlyOnce) {
    const OrderCase& c = GetParam();
    putWorking("limeOrder.plist", {{"limeOrder", ids(c.before)}});

    Common::setLimeOrder(c.moved);

    // The order is read back from disk, so this checks what was saved and not a copy in memory.
    EXPECT_EQ(working("limeOrder.plist").get("limeOrder"), DataValue(ids(c.after)));
}

// Moving 0 in {0, 1, 0, 2} drops both entries before one goes to the front, giving {0, 1, 2}.
// Moving 1 in {3, 2, 1, 0} leaves 3, 2, 0 in their old order behind it. An id not yet listed makes
// the list one longer.
INSTANTIATE_TEST_SUITE_P(Table, LimeOrderTest,
                         ::testing::Values(OrderCase{"NotYetListed", {1, 2, 3}, 0, {0, 1, 2, 3}},
                                           OrderCase{"ListedTwice", {0, 1, 0, 2}, 0, {0, 1, 2}},
                                           OrderCase{"FromTheMiddle", {3, 2, 1, 0}, 1, {1, 3, 2, 0}},
                                           OrderCase{"AlreadyFirst", {2, 0}, 2, {2, 0}}),
                         testnames::ByName());

using LimeLogWriterTest = coretest::CoreTest;

DataList linesOf(const DataMap& log) { return log.get("saveLimeLog").asList(); }

// The lines go into one growing log, so each pass looks at the last line. Tags 0, 1 and 3 are
// kept, making three keys; with 2, 5 and -1 the line has two, and the count at the end shows that
// it is logged all the same.
TEST_F(LimeLogWriterTest, APlainLineCarriesTheTalkerTagOnlyForTheLoggedValues) {
    struct Case {
        int talkerTag;
        bool keeps;
    };
    const Case cases[] = {{0, true}, {1, true}, {3, true}, {2, false}, {5, false}, {-1, false}};
    putWorking("saveDuzaveLimeLog.plist", {{"saveLimeLog", DataList{}}});
    for (const Case& c : cases) {
        Common::addTalkReult(0, "猫かな", c.talkerTag, 0);
        const DataList lines = linesOf(working("saveDuzaveLimeLog.plist"));
        const DataMap line = lines.at(lines.size() - 1).asMap();
        EXPECT_EQ(line.contains("talkerTag"), c.keeps) << "talkerTag " << c.talkerTag;
        EXPECT_EQ(line.size(), c.keeps ? 3u : 2u) << "talkerTag " << c.talkerTag;
    }
    EXPECT_EQ(linesOf(working("saveDuzaveLimeLog.plist")).size(), std::size(cases));
}

// The loader reads every heroine's log and keeps it: a line logged later takes the kept log, whatever
// lies on disk by then, so no frame of play parses a log.
TEST_F(LimeLogWriterTest, TheLoaderKeepsEachLogAndLaterLinesGoOnFromIt) {
    putWorking("saveDuzaveLimeLog.plist", {{"saveLimeLog", DataList{DataMap{{"message", "前"}}}}});
    putWorking("saveMisakiLimeLog.plist", {{"saveLimeLog", DataList{}}});
    LaunchData::keepLimeLogs();
    // The file is spoiled after the logs are kept. If the next line were built on a fresh read,
    // the "前" entry would be lost, so finding it in the saved result shows that the kept copy was
    // used.
    putWorkingText("saveDuzaveLimeLog.plist", "not a property list");
    engine::testing::LogRecorder log;

    Common::addTalkReult(0, "後", 0, 0);

    EXPECT_FALSE(log.contains("", engine::LogLevel::Warning)) << "the file on disk was not read again";
    const DataList lines = linesOf(working("saveDuzaveLimeLog.plist"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(0).get("message").asString(), "前");
    EXPECT_EQ(lines.at(1).get("message").asString(), "後");
    EXPECT_EQ(Common::getLimeLog("Duzave"), working("saveDuzaveLimeLog.plist"));
}

TEST_F(LimeLogWriterTest, ThePlayersAnswerHasExactlyThreeKeysAndCommitsTheSettings) {
    putWorking("saveMisakiLimeLog.plist", {{"saveLimeLog", DataList{}}});
    store().setInt("talkPos_Misaki", 4);

    Common::addTalkReult(1, "%sだよ", 1, 0);

    // The maps are compared whole, so a fourth key would fail the test too. The "%s" stays in the
    // stored text: nothing is filled in when the line is logged.
    const DataMap expected = {{"message", "%sだよ"}, {"talkTag", 0}, {"talkerTag", 1}};
    EXPECT_EQ(linesOf(working("saveMisakiLimeLog.plist")), DataList{expected});
    EXPECT_EQ(manager().limeLogMap, working("saveMisakiLimeLog.plist"));
    EXPECT_TRUE(store().isFlushPending());
}

TEST_F(LimeLogWriterTest, AScriptEntryIsCopiedWholeRawWithItsPlaceholders) {
    // The two lists go beyond the three keys of a plain line, and comparing the stored line with
    // the whole entry shows that nested data is kept as well.
    const DataMap entry = {{"message", "%sくん、どっち？"},
                           {"talkTag", 1},
                           {"talkerTag", 0},
                           {"questionList", DataList{DataMap{{"message", "猫"}, {"heart", 3}}}},
                           {"answerList", DataList{"stamp_cat.png"}}};
    putWorking("saveDuzaveLimeLog.plist", {{"saveLimeLog", DataList{DataMap{{"message", "前"}}}}});

    Common::addTalkResult(entry, 0);

    const DataList lines = linesOf(working("saveDuzaveLimeLog.plist"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(1), DataValue(entry));
}

TEST_F(LimeLogWriterTest, AReplyNamingAPictureIsAStamp) {
    struct Case {
        const char* reply;
        int talkTag;
    };
    // Tag 7 needs ".png" somewhere in the reply, even in the middle as in "%sくん.pngだよ". The
    // letters without the dot, or with a space among them, give 0 like ordinary text.
    const Case cases[] = {{"stamp/cat_01.png", 7}, {"%sくん.pngだよ", 7}, {"ありがとう", 0}, {"png", 0}, {".pn g", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Common::getReplyTalkTag(c.reply), c.talkTag) << c.reply;
    }
}

TEST_F(LimeLogWriterTest, RemovingTheLastLineOfOneHeroineLeavesTheOtherHeroinesLog) {
    const DataMap answer = {{"message", "猫かな"}, {"talkTag", 0}, {"talkerTag", 1}};
    const DataMap bLine = {{"message", "みさきです"}, {"talkTag", 0}, {"talkerTag", 0}};
    putWorking("saveDuzaveLimeLog.plist", {{"saveLimeLog", DataList{DataMap{{"message", "前"}}, answer}}});
    putWorking("saveMisakiLimeLog.plist", {{"saveLimeLog", DataList{}}});
    // Logging Misaki's line last makes hers the log in limeLogMap. The removal for id 0 must
    // therefore fetch Duzave's own log instead of cutting whatever the map holds.
    Common::addTalkResult(bLine, 1);
    // Settles the flush asked for by the writer; otherwise the last check could not tell whether
    // the removal asked for one.
    store().sync();

    Common::removeLastTalkResult(0);

    EXPECT_EQ(linesOf(working("saveDuzaveLimeLog.plist")), (DataList{DataMap{{"message", "前"}}}));
    EXPECT_EQ(linesOf(working("saveMisakiLimeLog.plist")), DataList{bLine});
    EXPECT_EQ(manager().limeLogMap, working("saveDuzaveLimeLog.plist"));
    EXPECT_FALSE(store().isFlushPending());
}

using ClearRecordTest = coretest::CoreTest;

DataMap saveListWithRecords(int good, int bad) {
    DataMap clearList;
    for (const char* name : {"Duzave", "Misaki", "Itsuki", "Mayu"}) {
        clearList.set(name, DataMap{{"Good", good}, {"Bad", bad}});
    }
    return {{"QuestList", DataList{}}, {"clearList", clearList}};
}

// The gauge is cut, not rounded: 79.9 gives 79 and 55.5 gives 55. The newest value wins even when
// it is lower, as when 12 replaces 90, so the record is not a best score.
TEST_F(ClearRecordTest, RecordsTheTruncatedGaugeReplacingAnyEarlierRecord) {
    struct Case {
        double gauge;
        bool good;
        int before;
        int recorded;
    };
    const Case cases[] = {{79.9, true, 0, 79}, {12.0, true, 90, 12}, {55.5, false, 3, 55}, {0.0, false, 40, 0}};
    for (const Case& c : cases) {
        // Just the map in memory is seeded, and no file is written here. The later read of
        // saveList.plist succeeds because recording a clear also saves the map.
        manager().saveListMap = saveListWithRecords(c.before, c.before);
        store().setFloat("characterIntimacyGaugeItsuki", c.gauge);

        Common::setHeartNumToClear(2, c.good);

        EXPECT_EQ(Common::getHeartNumToClear(2, c.good), c.recorded) << c.gauge;
        EXPECT_EQ(Common::getHeartNumToClear(2, !c.good), c.before) << c.gauge;
        EXPECT_EQ(working("saveList.plist").get("clearList").get("Itsuki").get(c.good ? "Good" : "Bad").asInt(),
                  c.recorded);
    }
}

TEST_F(ClearRecordTest, AMissingRecordReadsZeroAndIsAddedWhenAClearIsRecorded) {
    engine::testing::LogRecorder log;
    // Without "clearList" a read gives 0 and a warning that names the whole path. Recording must
    // then create the levels down to "Good", where 64.2 is stored as 64.
    manager().saveListMap = {{"QuestList", DataList{}}};

    EXPECT_EQ(Common::getHeartNumToClear(0, true), 0);
    EXPECT_TRUE(log.contains("saveList.plist: missing \"clearList/Duzave/Good\"", engine::LogLevel::Warning));

    store().setFloat("characterIntimacyGaugeDuzave", 64.2);
    Common::setHeartNumToClear(0, true);
    EXPECT_EQ(Common::getHeartNumToClear(0, true), 64);
    EXPECT_TRUE(log.contains("adding the clear record of Duzave"));
}

using EventDataTest = coretest::CoreTest;

TEST_F(EventDataTest, SavePointsReadMinusOneUntilSuspendedAndAfterAReset) {
    EXPECT_EQ(Common::getEventSaveData(0, 2, 1), -1);
    store().setInt("eventSavePoint_Duzave_2_1", 14);
    EXPECT_EQ(Common::getEventSaveData(0, 2, 1), 14);
    // Settles earlier writes, so the pending flush seen at the end comes from the reset.
    store().sync();

    Common::resetEventSaveData(0, 2, 1);

    EXPECT_EQ(Common::getEventSaveData(0, 2, 1), -1);
    // The default here is 0, unlike the -1 that getEventSaveData gives for a missing point.
    // Getting -1 shows that the reset stores that value and does not just remove the key.
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_2_1", 0), -1);
    EXPECT_TRUE(store().isFlushPending());
}

TEST_F(EventDataTest, TheEventLogResetPutsTheStartingScriptsBackAndKeepsOtherKeys) {
    const DataMap starting = {{"Part1", DataList{DataList{DataMap{{"message", "はじまり"}}}}}};
    putResource("eventDefault.plist", {{"eventTalk", DataMap{{"Mayu", starting}}}});
    putWorking("saveMayuEventLog.plist", {{"saveEventLog", DataList{}}, {"other", 3}});
    // A marker in memory: the reset works on the saved file and must leave the manager's event log
    // alone.
    manager().eventLogMap = {{"untouched", true}};

    Common::resetEventSelectEvent(3);

    EXPECT_EQ(working("saveMayuEventLog.plist"), (DataMap{{"saveEventLog", starting}, {"other", 3}}));
    EXPECT_EQ(manager().eventLogMap, (DataMap{{"untouched", true}}));
}

struct ScriptCase {
    const char* name;
    int episode;
    bool judge;
    double gauge;
    const char* expected;
};

class EventScriptTest : public coretest::CoreTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(EventScriptTest, SelectsTheEpisodesScriptsOrTheEnding) {
    const ScriptCase& c = GetParam();
    DataMap endings;
    for (const char* key : {"Good1", "Good2", "Bad1", "Bad2"}) {
        endings.set(key, DataList{DataMap{{"message", key}}});
    }
    // Part2 is a list of scripts, while Part4 is a map whose entries are scripts themselves. That
    // is why the check below goes one level deeper outside episode 4.
    const DataMap duzave = {{"Part2", DataList{DataList{DataMap{{"message", "Part2"}}}}}, {"Part4", endings}};
    manager().settingMap = {{"eventTalk", DataMap{{"Duzave", duzave}}}};
    store().setString("partSelectDuzave", c.episode == 4 ? "Part4" : "Part2");
    store().setInt("talkNowEpisodeNum_Duzave", c.episode);
    store().setBool("finalJudgeDuzave", c.judge);
    store().setFloat("characterIntimacyGaugeDuzave", c.gauge);

    const DataList scripts = Common::getEveneTalkList("Duzave");

    const DataValue& first = c.episode == 4 ? scripts.at(0) : scripts.at(0).at(0);
    EXPECT_EQ(first.get("message").asString(), c.expected);
}

// With 80 as the limit, 79.99 still takes ending 1 and 80.0 takes ending 2, on the good and the
// bad side alike. The last row has a true judge and a gauge of 95, yet episode 2 ignores both and
// returns the list of the selected part.
INSTANTIATE_TEST_SUITE_P(Table, EventScriptTest,
                         ::testing::Values(ScriptCase{"GoodBelow80", 4, true, 79.99, "Good1"},
                                           ScriptCase{"GoodAt80", 4, true, 80.0, "Good2"},
                                           ScriptCase{"BadBelow80", 4, false, 79.99, "Bad1"},
                                           ScriptCase{"BadAt80", 4, false, 80.0, "Bad2"},
                                           ScriptCase{"OtherEpisodeTakesThePartList", 2, true, 95.0, "Part2"}),
                         testnames::ByName());

TEST_F(EventDataTest, AMissingEventScriptIsAnEmptyListAndALogLine) {
    engine::testing::LogRecorder log;
    // The fixture leaves settingMap empty, so the lookup finds no "eventTalk" at all; the caller
    // still gets a list it can loop over.
    store().setString("partSelectMisaki", "Part3");
    store().setInt("talkNowEpisodeNum_Misaki", 3);

    EXPECT_TRUE(Common::getEveneTalkList("Misaki").empty());
    EXPECT_TRUE(log.contains("missing \"eventTalk/Misaki/Part3\"", engine::LogLevel::Warning));
}

using CounterTest = coretest::CoreTest;

TEST_F(CounterTest, CountsOverTheFourHeroinesLockedOrNot) {
    store().setBool("characterUnlock_Duzave", true);
    store().setBool("characterUnlock_Mayu", true);
    // Lilian and Boss are outside the four: with them the results below would be 3 and 14 instead
    // of 2 and 7. Itsuki is not unlocked, yet her 5 unread lines count.
    store().setBool("characterUnlock_Lilian", true);
    store().setInt("talkUnreadNumDuzave", 2);
    store().setInt("talkUnreadNumItsuki", 5);
    store().setInt("talkUnreadNumBoss", 7);
    store().setInt("limeLimePhase_Misaki", 3);
    store().setInt("itemHintNum", 4);

    EXPECT_EQ(Common::getUnlockCharacterNum(), 2);
    EXPECT_EQ(Common::getUnreadNum(), 7);
    EXPECT_EQ(Common::getLimePhase(1), 3);
    EXPECT_EQ(Common::getLimePhase(2), 0);
    EXPECT_EQ(Common::getItemNum("itemHintNum"), 4);
    EXPECT_EQ(Common::getItemNum("itemEnergyDrinkNum"), 0);
}

TEST(CharacterNameTest, NamesAndTheExactReverseLookup) {
    // The position is the id. Three of the names begin with "Duzave", so a lookup by prefix would
    // confuse ids 0, 5 and 6.
    const char* names[] = {"Duzave", "Misaki", "Itsuki", "Mayu", "", "Duzavefather", "DuzaveMad", "Lilian", "Boss"};
    for (int id = 0; id < static_cast<int>(std::size(names)); ++id) {
        EXPECT_EQ(Common::getCharacterName(id), names[id]);
        // Id 4 has an empty name, and looking up an empty name gives 1, so it cannot be turned
        // back into its id.
        if (id != 4) {
            EXPECT_EQ(Common::getCharacterId(names[id]), id);
        }
    }
    for (int outside : {-1, 9, 100}) {
        EXPECT_EQ(Common::getCharacterName(outside), "");
    }
    // An unknown name gives 1, which is also Misaki's id, so the result alone does not tell the
    // two apart. Case matters too: "duzave" does not find 0.
    for (const char* other : {"", "duzave", "MAYU", "Nobody"}) {
        EXPECT_EQ(Common::getCharacterId(other), 1) << other;
    }
}

}  // namespace
