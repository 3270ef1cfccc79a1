// The settings schema against the first launch and the replay reset: one table drives both checks.

#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "core/SettingsSchema.h"
#include "engine/testing/LogRecorder.h"
#include "tests/core/CoreTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataType;
using engine::DataValue;

// The order matters for the first name: Common::resetLimeData(0) works on Duzave, and she is the
// one whose first-launch values may differ from the others'.
const char* const kHeroines[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};

// The switch has no default label, so a compiler can warn when a SettingType is added. Until it is
// handled here, the Null result fails the type comparisons.
DataType storedType(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return DataType::Bool;
        case SettingType::Int:
            return DataType::Int;
        case SettingType::Float:
            return DataType::Float;
        case SettingType::String:
            return DataType::String;
    }
    return DataType::Null;
}

// A value of the row's type that no first launch or reset writes.
DataValue sentinel(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return true;
        case SettingType::Int:
            return 4242;
        case SettingType::Float:
            return 42.5;
        case SettingType::String:
            return "sentinel";
    }
    return {};
}

// Formatted rows have no reset instances of their own when the reset leaves them; these give the
// test concrete keys for them.
std::vector<std::string> probeKeys(const SettingKey& row, const std::string& name) {
    // The schema's own keys come first. The substitution below is for formatted rows that yield
    // none; other forms are returned as they are.
    std::vector<std::string> keys = SettingsSchema::keysFor(row, name);
    if (row.form == KeyForm::Formatted && keys.empty()) {
        std::string key(row.key);
        // Each pass replaces one two-character placeholder: %s becomes the heroine's name and any
        // other becomes 1, so "eventSavePoint_%s_%d_%d" with Misaki would turn into
        // "eventSavePoint_Misaki_1_1". The loop ends because neither replacement contains a
        // percent sign.
        for (std::size_t at; (at = key.find('%')) != std::string::npos;) {
            key.replace(at, 2, key[at + 1] == 's' ? name : "1");
        }
        keys.push_back(key);
    }
    return keys;
}

// Returns the raw value and not a typed getter's result, so a test can see the stored type and no
// default hides an absent key.
DataValue storedValue(const std::string& key) { return engine::SettingsStore::instance().values().get(key); }

// Puts small resource files in place before each test body runs, as the first launch and the reset
// both read them. The contents are chosen so that copied, emptied and refilled data can be told
// apart.
class SchemaTest : public coretest::CoreTest {
protected:
    SchemaTest() {
        DataMap talkList;
        DataMap eventTalk;
        DataMap names;
        DataMap clearList;
        DataMap defaults;
        for (const char* name : kHeroines) {
            // The text carries the heroine's name, so a script that ends up under the wrong
            // heroine is noticed.
            talkList.set(
                name, DataList{DataMap{{"message", std::string(name) + "の台本"}, {"talkTag", 0}, {"talkerTag", 0}}});
            eventTalk.set(name, DataMap{{"Part1", DataList{DataList{}, DataList{}}}});
            names.set(name, name);
            clearList.set(name, DataMap{{"Good", 0}, {"Bad", 0}});
            // This opening line exists in eventDefault.plist alone. Finding it in a saved event
            // log later proves that the log was filled from there and not from its own resource,
            // which is empty.
            defaults.set(name, DataMap{{"Part1", DataList{DataList{DataMap{{"message", "開始"}}}}}});
            // One line in the log tells the two operations apart: the first launch keeps it, so
            // the size is 1, and the reset empties the list.
            putResource(std::string("save") + name + "LimeLog.plist",
                        {{"saveLimeLog", DataList{DataMap{{"message", "最初の行"}}}}});
            putResource(std::string("save") + name + "EventLog.plist", {{"saveEventLog", DataMap{}}});
        }
        putResource("setting.plist", {{"limeTalkList", talkList}, {"eventTalk", eventTalk}, {"name", names}});
        // The quest list is not empty here, which lets the first-launch test see that it gets
        // emptied.
        putResource("saveList.plist",
                    {{"QuestList", DataList{DataList{false, "クエスト", 0, 5}}}, {"clearList", clearList}});
        putResource("limeOrder.plist", {{"limeOrder", DataList{0, 1, 2, 3}}});
        putResource("eventDefault.plist", {{"eventTalk", defaults}});
    }
};

TEST_F(SchemaTest, TheFirstLaunchWritesExactlyTheTablesValues) {
    LaunchData::initialiseFirstLaunch();

    for (const SettingKey& row : SettingsSchema::keys()) {
        // A global row's key holds no heroine, so one pass of the inner loop covers it and the
        // break below ends it.
        const bool perHeroine = row.form != KeyForm::Global;
        for (const char* heroine : kHeroines) {
            const std::string name = heroine;
            for (const std::string& key : probeKeys(row, name)) {
                // Duzave takes the lead value where a row has one, the others the common value.
                // The heart gauge, for example, starts at 2 for Duzave and at 0 for Itsuki.
                const DataValue& expected =
                    row.form == KeyForm::Heroine && name == "Duzave" && !row.firstLaunchLead.isNull()
                        ? row.firstLaunchLead
                        : row.firstLaunch;
                // A null in the table means that the key must be absent after the launch, not that
                // it is zero or empty. Formatted rows are held to the same rule.
                if (expected.isNull() || row.form == KeyForm::Formatted) {
                    EXPECT_FALSE(store().contains(key)) << key << " is not a first-launch key";
                } else {
                    // The type is checked besides the text, because the text alone would let the
                    // number 1 pass for the string "1".
                    EXPECT_EQ(storedValue(key).type(), storedType(row.type)) << key;
                    EXPECT_EQ(storedValue(key).asString(), expected.asString()) << key;
                }
            }
            if (!perHeroine) {
                break;
            }
        }
    }
}

TEST_F(SchemaTest, TheFirstLaunchWritesEverySaveFile) {
    LaunchData::initialiseFirstLaunch();

    EXPECT_EQ(working("setting.plist").get("limeTalkList").get("Mayu").at(0).get("message").asString(), "Mayuの台本");
    const DataMap saveList = working("saveList.plist");
    // Although the resource has one quest, the saved list starts empty, while the event talk is
    // taken over from setting.plist.
    EXPECT_TRUE(saveList.get("QuestList").asList().empty());
    EXPECT_EQ(saveList.get("eventTalk"), working("setting.plist").get("eventTalk"));
    // The manager's copy in memory has to match the file, since later code changes that copy and
    // writes it back as a whole.
    EXPECT_EQ(manager().saveListMap, saveList);
    EXPECT_EQ(working("limeOrder.plist").get("limeOrder"), DataValue(DataList{0, 1, 2, 3}));
    for (const char* name : kHeroines) {
        const std::string heroine = name;
        EXPECT_EQ(working("save" + heroine + "LimeLog.plist").get("saveLimeLog").asList().size(), 1u) << heroine;
        EXPECT_EQ(working("save" + heroine + "EventLog.plist")
                      .get("saveEventLog")
                      .get("Part1")
                      .at(0)
                      .at(0)
                      .get("message")
                      .asString(),
                  "開始")
            << heroine;
    }
    EXPECT_TRUE(store().contains("characterUnlock_Duzave"));
    EXPECT_FALSE(store().contains("tutorialWakeUp"));
    EXPECT_FALSE(store().contains("characterIntimacyGaugeDuzave"));
    // The key is absent, as the check above shows, so this 0.0 is the caller's default and not a
    // stored value.
    EXPECT_EQ(store().getFloat("characterIntimacyGaugeDuzave", 0.0), 0.0);
}

TEST_F(SchemaTest, TheReplayResetWritesTheTablesValuesForOneHeroineOnly) {
    LaunchData::initialiseFirstLaunch();
    for (const SettingKey& row : SettingsSchema::keys()) {
        // Two heroines are filled with sentinels: Duzave, who is reset, and Misaki, who shows
        // whether the reset reaches too far. Each row is written under the keys it is later read
        // by, including rows the reset leaves alone.
        for (const char* name : {"Duzave", "Misaki"}) {
            for (const std::string& key : probeKeys(row, name)) {
                SettingsSchema::write(store(), row, key, sentinel(row.type));
            }
        }
    }
    // Episode 4's first two parts have no ending save point to reset.
    store().setInt("eventSavePoint_Duzave_4_0", 9);
    store().setInt("eventSavePoint_Duzave_4_1", 9);

    Common::resetLimeData(0);

    for (const SettingKey& row : SettingsSchema::keys()) {
        for (const std::string& key : probeKeys(row, "Duzave")) {
            // A sentinel that survives means the reset did not touch the key, which is expected
            // for global rows and for rows without a reset value. Others must change: Duzave's
            // heart gauge goes from 4242 to 0.
            const DataValue expected =
                row.replayReset.isNull() || row.form == KeyForm::Global ? sentinel(row.type) : row.replayReset;
            EXPECT_EQ(storedValue(key).type(), storedType(row.type)) << key;
            EXPECT_EQ(storedValue(key).asString(), expected.asString()) << key;
        }
        // Global rows come by a second time here under the same key and still have to hold their
        // sentinel.
        for (const std::string& key : probeKeys(row, "Misaki")) {
            EXPECT_EQ(storedValue(key).asString(), sentinel(row.type).asString()) << key << " belongs to Misaki";
        }
    }
    // 9 is neither the sentinel nor the -1 that the reset writes to save points, so it can only be
    // the value stored above.
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_4_0", 0), 9);
    EXPECT_EQ(store().getInt("eventSavePoint_Duzave_4_1", 0), 9);
    // The reset changes the store and leaves a flush outstanding, so the new values still have to
    // be written out.
    EXPECT_TRUE(store().isFlushPending());
}

TEST_F(SchemaTest, TheReplayResetEmptiesHerLogsAndPutsHerScriptBack) {
    LaunchData::initialiseFirstLaunch();
    DataMap setting = working("setting.plist");
    // Both scripts are altered in the same way. Duzave's has to come back from the resource and
    // Misaki's alteration has to stay, which shows that the file is not simply replaced as a
    // whole.
    setting["limeTalkList"].map().set("Duzave", DataList{DataMap{{"message", "改変"}}});
    setting["limeTalkList"].map().set("Misaki", DataList{DataMap{{"message", "改変"}}});
    putWorking("setting.plist", setting);
    // Changes the copy in memory first and then saves it, so file and manager agree on 77 before
    // the reset.
    manager().saveListMap["clearList"].map()["Duzave"].map().set("Good", 77);
    putWorking("saveList.plist", manager().saveListMap);
    manager().limeLogMap = {{"kept", 1}};

    Common::resetLimeData(0);

    EXPECT_EQ(working("saveDuzaveLimeLog.plist"), (DataMap{{"saveLimeLog", DataList{}}}));
    // After the first launch this log was a map with Part1 in it; the reset leaves an empty list
    // instead, so readers meet both shapes under "saveEventLog".
    EXPECT_EQ(working("saveDuzaveEventLog.plist"), (DataMap{{"saveEventLog", DataList{}}}));
    EXPECT_EQ(working("setting.plist").get("limeTalkList").get("Duzave").at(0).get("message").asString(),
              "Duzaveの台本");
    EXPECT_EQ(working("setting.plist").get("limeTalkList").get("Misaki").at(0).get("message").asString(), "改変");
    // The restored script must reach the manager's copy too, or the game would go on with the
    // altered one until it is loaded again.
    EXPECT_EQ(manager().settingMap, working("setting.plist"));
    // The clear record outlives a replay: the 77 stored under "Good" is still returned for heroine
    // 0.
    EXPECT_EQ(Common::getHeartNumToClear(0, true), 77);
    // The log map in memory is not part of the reset, and its one entry has to be unchanged.
    EXPECT_EQ(manager().limeLogMap, (DataMap{{"kept", 1}}));
    EXPECT_EQ(working("saveMisakiLimeLog.plist").get("saveLimeLog").asList().size(), 1u);
}

// The tests above check the store against the table; these pin the table's values themselves, written
// out literally, so a wrong row cannot pass by agreeing with itself. Null: the key stays absent.
struct LiteralCase {
    const char* key;
    DataValue expected;
};

// Reads the store without asking the schema, so the expected values come from the literals alone.
// The key is part of each message because one call checks many rows.
void expectLiterals(const std::vector<LiteralCase>& cases) {
    for (const LiteralCase& c : cases) {
        if (c.expected.isNull()) {
            EXPECT_FALSE(engine::SettingsStore::instance().contains(c.key)) << c.key;
        } else {
            EXPECT_EQ(storedValue(c.key), c.expected) << c.key;
        }
    }
}

TEST_F(SchemaTest, TheFirstLaunchValuesAreTheGamesStartingState) {
    LaunchData::initialiseFirstLaunch();

    // Braces without a value expect an absent key, so "se_on" is not written although "bgm_on" is.
    // Per-heroine families are sampled through one or two names; the unlock and the heart gauge
    // use Duzave and another, because her starting values differ.
    expectLiterals({
        {"tutorialWakeUp", {}},
        {"user_name", {}},
        {"noticeOn", true},
        {"bgm_on", true},
        {"se_on", {}},
        {"mypageBgmVolume", 3},
        {"mypageSeVolume", 3},
        {"heartGaugeNum", 8},
        {"nowHeartLimit", 8},
        {"heartGaugeRecoveryTime", 0},
        {"itemEnergyDrinkNum", 0},
        {"itemEventDrinkNum", 0},
        {"itemHintNum", 0},
        {"itemHeartupNum", 0},
        {"itemHeartupUseNum", 0},
        {"zivov-IAP-category_id-point", 0},
        {"nowTalkCharaId", -1},
        {"tutorialEventScene", false},
        {"tutorialItemTab", false},
        {"tutorialQuestTab", {}},
        {"tutorialHowToUseHeart", {}},
        {"characterUnlock_Duzave", true},
        {"characterUnlock_Mayu", false},
        {"characterHeartGauge_Duzave", 2},
        {"characterHeartGauge_Itsuki", 0},
        {"talkPos_Misaki", 0},
        {"rootChangeMisaki", "Root1"},
        {"limeLimePhase_Misaki", 0},
        {"limeReturnTimeMisaki", 0},
        {"limeNotificationMisaki", false},
        {"talkUnreadNumMisaki", {}},
        {"talkLastMessageMisaki", ""},
        {"talkSelectAnswerNumber_Misaki", 0},
        {"talkEpisodeLock_Misaki", -1},
        {"characterNowEpisodeNum_Misaki", 1},
        {"characterIntimacyGaugeMisaki", {}},
        {"hintDraw_Misaki", {}},
        {"limeEventInPos_Misaki", 0},
        {"partSelectMisaki", "Part1"},
        {"eventTalkNumMisaki", 0},
        {"eventPartNumber_Misaki", {}},
        {"eventQuestionPos_Misaki", 0},
        {"eventSelectAnswerNumber_Misaki", 0},
        {"eventSavePoint_Misaki_1_0", {}},
    });
}

TEST_F(SchemaTest, TheReplayResetValuesAreTheStateAfterAFirstLaunchWithItsExceptions) {
    LaunchData::initialiseFirstLaunch();
    // Two stored values with opposite fates: the save point of episode 3 goes back to -1, while
    // the highest intimacy of 64 survives the reset.
    store().setInt("eventSavePoint_Duzave_3_2", 9);
    store().setInt("characterMaxIntimacy_Duzave", 64);

    Common::resetLimeData(0);

    // The state differs from a first launch in several places. Duzave's heart gauge is 0 and not
    // 2, and the return time is -1 where a first launch gives Misaki 0. Intimacy, unread number,
    // event part and hint flag now exist, although a first launch leaves them out for Misaki. Save
    // point 4_1 stays absent while 4_2 is created with -1.
    expectLiterals({
        {"characterUnlock_Duzave", true},
        {"characterHeartGauge_Duzave", 0},
        {"limeReturnTimeDuzave", -1},
        {"characterIntimacyGaugeDuzave", 0.0},
        {"talkUnreadNumDuzave", 0},
        {"talkEpisodeLock_Duzave", -1},
        {"characterNowEpisodeNum_Duzave", 1},
        {"rootChangeDuzave", "Root1"},
        {"partSelectDuzave", "Part1"},
        {"eventPartNumber_Duzave", 0},
        {"hintDraw_Duzave", false},
        {"characterEventOpen_Duzave_4", false},
        {"eventSavePoint_Duzave_3_2", -1},
        {"eventSavePoint_Duzave_4_2", -1},
        {"eventSavePoint_Duzave_4_1", {}},
        {"limeIsAnimation_button_Duzave_event4_3.png", false},
        {"limeIsAnimation_button_Duzave_end2_2.png", false},
        {"limeIsAnimation_TitleBar_Duzave_6", false},
        {"characterMaxIntimacy_Duzave", 64},
        {"talkNowEpisodeNum_Duzave", {}},
        {"finalJudgeDuzave", {}},
        {"talkLastBeforeMessageDuzave", {}},
        {"talkUnreadNumMisaki", {}},
    });
}

// Works on the static table alone and therefore needs neither the fixture nor a launch.
TEST(SchemaTableTest, ConcreteKeysFindTheirRow) {
    struct Case {
        const char* key;
        const char* row;  // null: outside the schema
    };
    // Covers the ways a key can match: literally, as a prefix with a heroine's name, or through a
    // format. A %s may take in underscores and digits, as in "TitleBar_Duzave_3". The null rows
    // show the limits: Lilian is not among the heroines, and x is not a number.
    const Case cases[] = {
        {"tutorialWakeUp", "tutorialWakeUp"},
        {"talkPos_Mayu", "talkPos_"},
        {"talkLastBeforeMessageDuzave", "talkLastBeforeMessage"},
        {"eventPartNumber_Itsuki", "eventPartNumber_"},
        {"eventPlayPartNumberItsuki", "eventPlayPartNumber"},
        {"eventSavePoint_Misaki_4_2", "eventSavePoint_%s_%d_%d"},
        {"limeIsAnimation_TitleBar_Duzave_3", "limeIsAnimation_%s"},
        {"zivov-IAP-category_id-point", "zivov-IAP-category_id-point"},
        {"23", "%d"},
        {"talkPos_Lilian", nullptr},
        {"eventSavePoint_Misaki_x_2", nullptr},
        {"somethingElse", nullptr},
    };
    for (const Case& c : cases) {
        const SettingKey* row = SettingsSchema::find(c.key);
        if (c.row == nullptr) {
            EXPECT_EQ(row, nullptr) << c.key;
        } else {
            // Has to be an ASSERT, since the next line dereferences the row; a key that is not
            // found ends the test here.
            ASSERT_NE(row, nullptr) << c.key;
            EXPECT_EQ(row->key, c.row) << c.key;
        }
    }
}

TEST(SchemaTableTest, EveryKeyFamilyHasOneRowAndOneType) {
    for (const SettingKey& row : SettingsSchema::keys()) {
        // The default must have the row's type and, unlike the three values below, may not be
        // null.
        EXPECT_EQ(row.defaultValue.type(), storedType(row.type)) << row.key;
        for (const DataValue* value : {&row.firstLaunch, &row.firstLaunchLead, &row.replayReset}) {
            // Null is allowed here and has a meaning in each column: the first launch or the reset
            // writes nothing, or Duzave has no value of her own and takes the common one.
            if (!value->isNull()) {
                EXPECT_EQ(value->type(), storedType(row.type)) << row.key;
            }
        }
    }
}

}  // namespace
