#pragma once
// The settings-store schema: every key or key family the game keeps, with its one type, the default
// its readers pass, its first-launch value and its replay-reset value, in one table. The first launch
// and a heroine's replay reset are loops over this table; tests check the store against it.
// The table is static data owned here; the store belongs to the engine.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DataValue.h"

namespace engine {
class SettingsStore;
}

enum class SettingType { Bool, Int, Float, String };

enum class KeyForm {
    Global,     // a fixed literal
    Heroine,    // prefix + heroine name
    Formatted,  // "%s" and "%d" placeholders; see SettingKey::resetInstances for the ones the reset writes
};

struct NumberRange {
    int from;
    int to;
};

// One formatted family of keys a heroine's reset writes: "%s" takes her name, each "%d" the numbers of
// the matching range, every combination.
struct KeyInstances {
    std::string_view format;
    std::vector<NumberRange> numbers;
};

struct SettingKey {
    std::string_view key;
    KeyForm form;
    SettingType type;
    engine::DataValue defaultValue;
    // Null: the first launch does not write it.
    engine::DataValue firstLaunch;
    // Duzave's first-launch value where it differs from the others'; null: the same.
    engine::DataValue firstLaunchLead;
    // Null: the replay reset does not write it.
    engine::DataValue replayReset;
    // Formatted keys: what the replay reset writes.
    std::vector<KeyInstances> resetInstances;
};

class SettingsSchema {
public:
    static const std::vector<SettingKey>& keys();
    // The row that a concrete key belongs to; null for a key outside the schema.
    static const SettingKey* find(std::string_view concreteKey);
    // The concrete keys of a row for one heroine (one key for global and heroine rows; every reset
    // instance for formatted rows).
    static std::vector<std::string> keysFor(const SettingKey& row, const std::string& name);

    static void writeFirstLaunchGlobals(engine::SettingsStore& store);
    static void writeFirstLaunchHeroine(engine::SettingsStore& store, int characterId);
    static void writeReplayReset(engine::SettingsStore& store, int characterId);

    // Writes a value with the row's type.
    static void write(engine::SettingsStore& store, const SettingKey& row, const std::string& key,
                      const engine::DataValue& value);
};
