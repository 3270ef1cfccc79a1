#pragma once
// The save list, "saveList.plist": "QuestList" (one entry per quest: claimed flag, text, reward type,
// reward count), "clearList" (per heroine the intimacy recorded at her "Good" and "Bad" ending) and
// "eventTalk" (a copy of the setting data's event scripts that nothing reads).

#include <optional>
#include <string>

#include "core/SaveFile.h"

class SaveList : public SaveFile {
public:
    static constexpr const char* kFileName = "saveList.plist";
    static constexpr const char* kQuestListKey = "QuestList";
    static constexpr const char* kClearListKey = "clearList";
    static constexpr const char* kEventTalkKey = "eventTalk";

    static SaveList loadWorking();
    static SaveList loadResource();
    static SaveList fromMap(engine::DataMap root);

    // Nothing (logged) when the record is missing.
    [[nodiscard]] std::optional<int> clearRecord(const std::string& name, bool good) const;
    // Replaces the record; a missing one is logged and added, so the clear is not lost.
    void setClearRecord(const std::string& name, bool good, int intimacy);
    void setQuestList(engine::DataList quests);
    void setEventTalk(engine::DataValue eventTalk);

private:
    using SaveFile::SaveFile;
};
