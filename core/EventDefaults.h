#pragma once
// The starting event logs, resource-only "eventDefault.plist": root key "eventTalk", heroine name to
// the starting content of her "saveEventLog". Never written.

#include <string>

#include "core/SaveFile.h"

class EventDefaults : public SaveFile {
public:
    static constexpr const char* kFileName = "eventDefault.plist";
    static constexpr const char* kEventTalkKey = "eventTalk";

    static EventDefaults loadResource();
    static EventDefaults fromMap(engine::DataMap root);

    // Null (logged) when the file has no entry for the heroine.
    [[nodiscard]] const engine::DataValue* startingLog(const std::string& name) const;

private:
    using SaveFile::SaveFile;
};
