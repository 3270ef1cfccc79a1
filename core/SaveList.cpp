/*
 * Gives one save file's root keys typed access on top of SaveFile's checked lookups. Both loaders
 * go through fromMap, and the setters change only the map in memory, so the caller has to save
 * afterwards.
 */
#include "core/SaveList.h"

#include "engine/base/Log.h"

namespace {

const char* recordKey(bool good) { return good ? "Good" : "Bad"; }

}  // namespace

SaveList SaveList::loadWorking() { return fromMap(readWorking(kFileName)); }

SaveList SaveList::loadResource() { return fromMap(readResource(kFileName)); }

SaveList SaveList::fromMap(engine::DataMap root) { return SaveList(kFileName, std::move(root)); }

std::optional<int> SaveList::clearRecord(const std::string& name, bool good) const {
    if (const engine::DataValue* record = entryAt({kClearListKey, name, recordKey(good)}, engine::DataType::Int)) {
        return record->asInt();
    }
    return std::nullopt;
}

void SaveList::setClearRecord(const std::string& name, bool good, int intimacy) {
    // Tests whether a record exists, not its value: a stored 0 counts as present. The record is
    // written below either way.
    if (!clearRecord(name, good)) {
        engine::Log::warning("SaveFile", "%s: adding the clear record of %s", fileName().c_str(), name.c_str());
    }
    root_[kClearListKey].map()[name].map().set(recordKey(good), intimacy);
}

void SaveList::setQuestList(engine::DataList quests) { root_.set(kQuestListKey, std::move(quests)); }

void SaveList::setEventTalk(engine::DataValue eventTalk) { root_.set(kEventTalkKey, std::move(eventTalk)); }
