/*
 * Holds one table describing the stored settings keys: how each key is formed, its type, its
 * default and what the first launch and a heroine's replay reset write to it. find goes from a
 * concrete key to its row by trying the rows in order, while keysFor goes from a row to concrete
 * keys. The three bulk writers walk the same table, skip rows whose value for that occasion is
 * null, and send the rest through write. None of them flushes the store.
 */
#include "core/SettingsSchema.h"

#include <cctype>

#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/io/SettingsStore.h"

namespace {

using engine::DataValue;
using T = SettingType;

// Null in a value column means "leave the key alone", unlike false, 0 or "", which are written.
const DataValue kNone;

// Globals have no value for the lead heroine or for a reset, as a replay reset skips them.
SettingKey global(std::string_view key, T type, DataValue defaultValue, DataValue firstLaunch = kNone) {
    return {key, KeyForm::Global, type, std::move(defaultValue), std::move(firstLaunch), kNone, kNone, {}};
}

SettingKey heroine(std::string_view prefix, T type, DataValue defaultValue, DataValue firstLaunch,
                   DataValue replayReset, DataValue firstLaunchLead = kNone) {
    // The fields take the lead's value before the reset value, the reverse of the parameter order.
    // Swapping the two would still compile, as both are DataValue.
    return {prefix,
            KeyForm::Heroine,
            type,
            std::move(defaultValue),
            std::move(firstLaunch),
            std::move(firstLaunchLead),
            std::move(replayReset),
            {}};
}

// Formatted rows have no first-launch value. A reset needs both replayReset and resetInstances:
// without instances keysFor returns no keys and nothing is written.
SettingKey formatted(std::string_view format, T type, DataValue defaultValue, DataValue replayReset = kNone,
                     std::vector<KeyInstances> resetInstances = {}) {
    return {format,
            KeyForm::Formatted,
            type,
            std::move(defaultValue),
            kNone,
            kNone,
            std::move(replayReset),
            std::move(resetInstances)};
}

constexpr int kStartingHearts = 8;
constexpr int kLeadStartingHeartRow = 2;
constexpr int kLoudestVolumeStep = 3;
constexpr int kNoEpisode = -1;
constexpr int kNoSavePoint = -1;
// The first launch writes 0 to "limeReturnTime"; only a reset writes this -1.
constexpr int kResetReturnTime = -1;
constexpr int kFirstEpisode = 1;
constexpr int kFinalEpisode = 4;
constexpr int kEndingPart = 2;
const char* const kFirstRoute = "Root1";
const char* const kFirstPart = "Part1";

// Order matters, because find takes the first matching row: the global key ending in "-point" also
// fits the later "%s" row with the same stem, so it has to stand before it.
std::vector<SettingKey> buildTable() {
    // For example, "talkUnreadNum" has none for the first launch and 0 for the reset: the first
    // launch leaves it alone, a reset sets it to 0.
    const DataValue& none = kNone;
    // Reset ranges include both ends. "eventSavePoint_%s_%d_%d" covers episodes 1 to 3 with parts
    // 0 to 2, nine keys, and episode 4 with part 2 only, ten in all. Instance formats may be
    // narrower than the row's key: "limeIsAnimation_%s" also matches its button and title bar
    // keys.
    return {
        // Global keys.
        global("tutorialWakeUp", T::Bool, false),
        global("user_name", T::String, ""),  // the name entry writes "サトル" and then the accepted name
        global("backgroundTime", T::Int, 0), global("noticeOn", T::Bool, true, true),
        global("bgm_on", T::Bool, true, true), global("se_on", T::Bool, true),
        global("mypageBgmVolume", T::Int, kLoudestVolumeStep, kLoudestVolumeStep),
        global("mypageSeVolume", T::Int, kLoudestVolumeStep, kLoudestVolumeStep), global("play_bgm_id", T::Int, 0),
        global("before_bgm_id", T::Int, 0), global("heartGaugeNum", T::Int, 0, kStartingHearts),
        global("nowHeartLimit", T::Int, 0, kStartingHearts), global("heartGaugeRecoveryTime", T::Int, 0, 0),
        global("itemEnergyDrinkNum", T::Int, 0, 0), global("itemEventDrinkNum", T::Int, 0, 0),
        global("itemHintNum", T::Int, 0, 0), global("itemHeartupNum", T::Int, 0, 0),
        global("itemHeartupUseNum", T::Int, 0, 0), global("zivov-IAP-category_id-point", T::Int, 0, 0),
        global("nowTalkCharaId", T::Int, 0, GameManager::kNoCharacter), global("limeIsNewMessage", T::Bool, false),
        global("tutorialEventScene", T::Bool, false, false), global("tutorialHowToUseHeart", T::Bool, false),
        global("tutorialItemTab", T::Bool, false, false), global("tutorialQuestTab", T::Bool, false),
        global("questFirstTime", T::Bool, false), global("questMessageNum", T::Int, 0),
        global("questSnsShareNum", T::Int, 0), global("saveDay", T::Int, 0), global("timeRectangleAd", T::Int, 0),
        global("isPushReview", T::Bool, false),
        // Per-heroine keys: prefix + name.
        heroine("characterUnlock_", T::Bool, false, false, true, true), heroine("talkPos_", T::Int, 0, 0, 0),
        heroine("rootChange", T::String, "", kFirstRoute, kFirstRoute), heroine("limeLimePhase_", T::Int, 0, 0, 0),
        heroine("limeReturnTime", T::Int, 0, 0, kResetReturnTime),
        heroine("limeNotification", T::Bool, false, false, false), heroine("talkUnreadNum", T::Int, 0, none, 0),
        heroine("talkLastMessage", T::String, "", "", ""), heroine("talkLastBeforeMessage", T::String, "", none, none),
        heroine("talkSelectAnswerNumber_", T::Int, 0, 0, 0),
        heroine("talkEpisodeLock_", T::Int, kNoEpisode, kNoEpisode, kNoEpisode),
        heroine("characterNowEpisodeNum_", T::Int, kFirstEpisode, kFirstEpisode, kFirstEpisode),
        heroine("talkNowEpisodeNum_", T::Int, kNoEpisode, none, none),
        heroine("characterHeartGauge_", T::Int, 0, 0, 0, kLeadStartingHeartRow),
        heroine("characterIntimacyGauge", T::Float, 0.0, none, 0.0),
        heroine("characterMaxIntimacy_", T::Int, 0, none, none), heroine("limePlayerSendNum_", T::Int, 0, none, none),
        heroine("hintDraw_", T::Bool, false, none, false), heroine("limeEventInPos_", T::Int, 0, 0, 0),
        heroine("partSelect", T::String, "", kFirstPart, kFirstPart), heroine("eventTalkNum", T::Int, 0, 0, 0),
        heroine("eventPlayPartNumber", T::Int, 0, none, none), heroine("eventResultPos_", T::Int, 0, none, none),
        heroine("eventPartNumber_", T::Int, 0, none, 0), heroine("eventQuestionPos_", T::Int, 0, 0, 0),
        heroine("eventSelectAnswerNumber_", T::Int, 0, 0, 0), heroine("finalJudge", T::Bool, false, none, none),
        heroine("questFirstClear_", T::Bool, false, none, none),
        // Per-event, per-picture and other formatted keys.
        formatted("characterEventOpen_%s_%d", T::Bool, false, false,
                  {{"characterEventOpen_%s_%d", {{kFirstEpisode, kFinalEpisode}}}}),
        formatted("eventSavePoint_%s_%d_%d", T::Int, kNoSavePoint, kNoSavePoint,
                  {{"eventSavePoint_%s_%d_%d", {{kFirstEpisode, kFinalEpisode - 1}, {0, kEndingPart}}},
                   {"eventSavePoint_%s_%d_%d", {{kFinalEpisode, kFinalEpisode}, {kEndingPart, kEndingPart}}}}),
        formatted("eventSavePhase_%s_%d_%d", T::Int, kNoSavePoint),
        formatted("eventSaveLastMessage_%s_%d_%d", T::String, ""), formatted("eventStillUnlock_%s_%d", T::Bool, false),
        formatted("limeIsAnimation_%s", T::Bool, false, false,
                  {{"limeIsAnimation_button_%s_event%d_%d.png", {{kFirstEpisode, kFinalEpisode}, {1, 3}}},
                   {"limeIsAnimation_button_%s_end%d_%d.png", {{1, 2}, {1, 2}}},
                   {"limeIsAnimation_TitleBar_%s_%d", {{0, 6}}}}),
        formatted("zivov-IAP-category_id-%s", T::Int, 0),
        formatted("%d", T::Int, 0),  // the effect handle of the last start of a sound effect, by sound id
    };
}

// Matches a concrete key against a format: "%s" takes one or more characters, "%d" one or more digits.
bool matches(std::string_view format, std::string_view key) {
    // A used-up format matches only a used-up key, so trailing characters make the match fail.
    if (format.empty()) {
        return key.empty();
    }
    if (format.size() >= 2 && format[0] == '%' && (format[1] == 's' || format[1] == 'd')) {
        const bool digits = format[1] == 'd';
        // Tries the shortest piece first and lengthens it on failure. For "_%s_%d" and "_ab_1",
        // "%s" takes "a", fails as "b" is not "_", then takes "ab" and the rest fits. Starting at
        // 1 means an empty piece never matches.
        for (std::size_t taken = 1; taken <= key.size(); ++taken) {
            // Any longer piece would contain this character too, so the search can stop. The cast
            // is needed because isdigit is undefined for negative char values.
            if (digits && !std::isdigit(static_cast<unsigned char>(key[taken - 1]))) {
                return false;
            }
            if (matches(format.substr(2), key.substr(taken))) {
                return true;
            }
        }
        return false;
    }
    // The empty test must come first, as key[0] is read right after it.
    return !key.empty() && format[0] == key[0] && matches(format.substr(1), key.substr(1));
}

// Compares the whole remainder after the prefix, so a key that merely starts like a heroine key is
// not taken for one.
bool isHeroineName(std::string_view name) {
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        if (Common::getCharacterName(id) == name) {
            return true;
        }
    }
    return false;
}

// Puts the name for "%s" and the numbers, in order, for each "%d".
std::string fill(std::string_view format, const std::string& name, const std::vector<int>& numbers) {
    // "eventSavePoint_%s_%d_%d" with "ab" and {1, 2} gives "eventSavePoint_ab_1_2".
    std::string key;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
            // at() throws when the format has more "%d" than there are numbers, so an instance
            // needs one range for each "%d".
            key += format[i + 1] == 's' ? name : std::to_string(numbers.at(next++));
            ++i;
        } else {
            key += format[i];
        }
    }
    return key;
}

// Recursive counting, one level per range, the last range running fastest: 1 to 3 and 0 to 2 give
// 1_0, 1_1, 1_2, 2_0 and so on. numbers holds the choice so far and must be empty on the first
// call.
void expand(const KeyInstances& instances, const std::string& name, std::vector<int>& numbers,
            std::vector<std::string>& keys) {
    if (numbers.size() == instances.numbers.size()) {
        keys.push_back(fill(instances.format, name, numbers));
        return;
    }
    const NumberRange range = instances.numbers[numbers.size()];
    for (int n = range.from; n <= range.to; ++n) {
        numbers.push_back(n);
        expand(instances, name, numbers, keys);
        // Takes the number back so that the next round fills the same position; without it the
        // list would grow past the number of ranges.
        numbers.pop_back();
    }
}

}  // namespace

const std::vector<SettingKey>& SettingsSchema::keys() {
    // Built once and never changed, so the row pointers handed out by find stay valid.
    static const std::vector<SettingKey> table = buildTable();
    return table;
}

const SettingKey* SettingsSchema::find(std::string_view concreteKey) {
    for (const SettingKey& row : keys()) {
        // Each form has its own test: the whole key, a prefix followed by exactly a heroine's
        // name, or the format pattern.
        const bool found = row.form == KeyForm::Global ? row.key == concreteKey
                           : row.form == KeyForm::Heroine
                               ? concreteKey.starts_with(row.key) && isHeroineName(concreteKey.substr(row.key.size()))
                               : matches(row.key, concreteKey);
        if (found) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<std::string> SettingsSchema::keysFor(const SettingKey& row, const std::string& name) {
    if (row.form == KeyForm::Global) {
        return {std::string(row.key)};
    }
    if (row.form == KeyForm::Heroine) {
        return {std::string(row.key) + name};
    }
    // Lists only the keys a reset covers, not every key the format could match; it is empty for a
    // row such as "eventSavePhase_%s_%d_%d".
    std::vector<std::string> concrete;
    for (const KeyInstances& instances : row.resetInstances) {
        std::vector<int> numbers;
        expand(instances, name, numbers, concrete);
    }
    return concrete;
}

void SettingsSchema::write(engine::SettingsStore& store, const SettingKey& row, const std::string& key,
                           const engine::DataValue& value) {
    // The row's type, not the value's own, picks both getter and setter, so a row's values have to
    // agree with its type column.
    switch (row.type) {
        case SettingType::Bool:
            store.setBool(key, value.asBool());
            break;
        case SettingType::Int:
            store.setInt(key, value.asInt());
            break;
        case SettingType::Float:
            store.setFloat(key, value.asFloat());
            break;
        case SettingType::String:
            store.setString(key, value.asString());
            break;
    }
}

void SettingsSchema::writeFirstLaunchGlobals(engine::SettingsStore& store) {
    for (const SettingKey& row : keys()) {
        // A false or 0 is not null and is written: "tutorialItemTab" is set to false, while
        // "tutorialQuestTab" is left untouched.
        if (row.form == KeyForm::Global && !row.firstLaunch.isNull()) {
            write(store, row, std::string(row.key), row.firstLaunch);
        }
    }
}

void SettingsSchema::writeFirstLaunchHeroine(engine::SettingsStore& store, int characterId) {
    const std::string name = Common::getCharacterName(characterId);
    constexpr int kLeadHeroine = 0;
    for (const SettingKey& row : keys()) {
        // This test comes before the lead's value is looked at, so a row with only a lead value
        // would be skipped for the lead as well.
        if (row.form != KeyForm::Heroine || row.firstLaunch.isNull()) {
            continue;
        }
        // For "characterHeartGauge_" id 0 gets 2 and the others 0; where a row has no lead value,
        // id 0 gets the common one.
        const bool lead = characterId == kLeadHeroine && !row.firstLaunchLead.isNull();
        write(store, row, std::string(row.key) + name, lead ? row.firstLaunchLead : row.firstLaunch);
    }
}

void SettingsSchema::writeReplayReset(engine::SettingsStore& store, int characterId) {
    const std::string name = Common::getCharacterName(characterId);
    for (const SettingKey& row : keys()) {
        if (row.form == KeyForm::Global || row.replayReset.isNull()) {
            continue;
        }
        // A heroine row yields one key, a formatted row one for each combination of its ranges;
        // all of them receive the same reset value.
        for (const std::string& key : keysFor(row, name)) {
            write(store, row, key, row.replayReset);
        }
    }
}
