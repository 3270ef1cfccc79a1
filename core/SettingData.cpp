/*
 * Gives checked access to the game's content and repairs one copy from another. Lookups return
 * references into this container, or an empty list when the entry is missing. The three repair
 * methods change only root_ in memory; the caller saves.
 */
#include "core/SettingData.h"

#include "engine/base/Log.h"

SettingData SettingData::loadWorking() { return fromMap(readWorking(kFileName)); }

SettingData SettingData::loadResource() { return fromMap(readResource(kFileName)); }

SettingData SettingData::fromMap(engine::DataMap root) { return SettingData(kFileName, std::move(root)); }

const engine::DataList& SettingData::talkList(const std::string& name) const {
    const engine::DataValue* script = entryAt({kTalkListKey, name}, engine::DataType::List);
    return script ? script->asList() : engine::DataValue::null().asList();
}

const engine::DataList& SettingData::eventTalk(const std::string& name, const std::string& part,
                                               std::string_view ending) const {
    // An ending is a fourth step of the path. Without one, the entry under part must itself be the
    // list; with one, it must be a map keyed by ending.
    const engine::DataValue* scripts = ending.empty()
                                           ? entryAt({kEventTalkKey, name, part}, engine::DataType::List)
                                           : entryAt({kEventTalkKey, name, part, ending}, engine::DataType::List);
    return scripts ? scripts->asList() : engine::DataValue::null().asList();
}

std::optional<std::string> SettingData::displayName(const std::string& name) const {
    if (const engine::DataValue* shown = entryAt({kDisplayNameKey, name}, engine::DataType::String)) {
        return shown->asString();
    }
    return std::nullopt;
}

void SettingData::restoreMissingEntries(const SettingData& from) {
    std::string restored;
    for (const auto& [key, value] : from.data()) {
        // Only the types of root entries are compared: a "limeTalkList" map that lacks one
        // heroine's script still counts as present and is not repaired here.
        if (root_.get(key).type() != value.type()) {
            root_.set(key, value);
            restored += (restored.empty() ? "" : ", ") + key;
        }
    }
    if (!restored.empty()) {
        engine::Log::warning("SettingData", "%s lacked %s; taken from the shipped copy", fileName().c_str(),
                             restored.c_str());
    }
}

void SettingData::copyEntries(const SettingData& from, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        root_.set(key, from.data().get(key));
    }
}

bool SettingData::replaceTalkList(const std::string& name, const SettingData& from) {
    // Looked up before root_ is touched, so a failed lookup leaves the present script in place;
    // the other heroines' scripts are kept in both cases.
    const engine::DataValue* script = from.entryAt({kTalkListKey, name}, engine::DataType::List);
    if (script == nullptr) {
        return false;
    }
    root_[kTalkListKey].map().set(name, *script);
    return true;
}
