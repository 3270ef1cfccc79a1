// Whether a quest's condition holds: one table, read by the quests tab, its footer badge and the
// friends tab's profile. Reads settings and the clear records only.

#include <array>
#include <string>

#include "core/Common.h"
#include "engine/io/SettingsStore.h"

namespace {

// Selects how a quest is checked and with that which fields of Quest are read; the field comments
// below name the conditions that use each one.
enum class Condition { Flag, AtLeast, FirstClear, ClearRecord };

struct Quest {
    Condition condition;
    const char* key;  // Flag, AtLeast
    int threshold;    // AtLeast, ClearRecord
    int characterId;  // FirstClear, ClearRecord
    bool good;        // ClearRecord
};

constexpr int kDuzave = 0;
constexpr int kMisaki = 1;
// These ids put Itsuki before Mayu, but the quest table does the reverse: quest 9 is Mayu's first
// clear and quest 10 is Itsuki's.
constexpr int kItsuki = 2;
constexpr int kMayu = 3;
constexpr int kClearRecordGoal = 80;
constexpr const char* kFirstTime = "questFirstTime";
constexpr const char* kMessages = "questMessageNum";
constexpr const char* kShares = "questSnsShareNum";
// The character's name is appended at the time of the check, so the table needs only an id.
constexpr const char* kFirstClearPrefix = "questFirstClear_";

// These four builders fill the fields their condition does not read with zero, null or false, so a
// table row states only what matters.
constexpr Quest flag(const char* key) { return {Condition::Flag, key, 0, 0, false}; }
constexpr Quest atLeast(const char* key, int n) { return {Condition::AtLeast, key, n, 0, false}; }
constexpr Quest firstClear(int id) { return {Condition::FirstClear, nullptr, 0, id, false}; }
constexpr Quest record(int id, bool good) { return {Condition::ClearRecord, nullptr, kClearRecordGoal, id, good}; }

// By quest id; the heroines go Duzave, Misaki, Mayu, Itsuki.
constexpr std::array<Quest, 22> kQuests = {{
    flag(kFirstTime),       atLeast(kMessages, 5),   atLeast(kMessages, 15),  atLeast(kMessages, 25),
    atLeast(kMessages, 50), atLeast(kMessages, 100), atLeast(kMessages, 200), firstClear(kDuzave),
    firstClear(kMisaki),    firstClear(kMayu),       firstClear(kItsuki),     record(kDuzave, true),
    record(kDuzave, false), record(kMisaki, true),   record(kMisaki, false),  record(kMayu, true),
    record(kMayu, false),   record(kItsuki, true),   record(kItsuki, false),  atLeast(kShares, 1),
    atLeast(kShares, 3),    atLeast(kShares, 5),
}};

}  // namespace

// An id outside 0 to 21 counts as not met. For quest 2 the threshold is 15, so 14 messages fail
// and 15 pass; quest 12 needs a record of at least 80 for Duzave with good false.
bool Common::QuestCheck(int questId) {
    if (questId < 0 || questId >= static_cast<int>(kQuests.size())) return false;
    const Quest& quest = kQuests[static_cast<std::size_t>(questId)];
    const auto& store = engine::SettingsStore::instance();
    switch (quest.condition) {
        case Condition::Flag:
            return store.getBool(quest.key, false);
        case Condition::AtLeast:
            return store.getInt(quest.key) >= quest.threshold;
        case Condition::FirstClear:
            return store.getBool(kFirstClearPrefix + getCharacterName(quest.characterId), false);
        case Condition::ClearRecord:
            return getHeartNumToClear(quest.characterId, quest.good) >= quest.threshold;
    }
    // Each of the four conditions returns inside the switch, so this serves only a value outside
    // the enum.
    return false;
}
