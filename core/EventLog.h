#pragma once
// A heroine's event log, "save%sEventLog.plist": root key "saveEventLog", her event scripts by part key
// ("Part" + episode), into which the story event writes the chosen answers.

#include <string>

#include "core/SaveFile.h"

class EventLog : public SaveFile {
public:
    static constexpr const char* kScriptsKey = "saveEventLog";

    static std::string fileNameFor(const std::string& name);
    static EventLog loadWorking(const std::string& name);
    static EventLog loadResource(const std::string& name);
    static EventLog fromMap(const std::string& name, engine::DataMap root);

    // The scripts by part key; an empty map (logged) when the log has none.
    [[nodiscard]] const engine::DataMap& scripts() const;
    void setScripts(engine::DataValue scripts);
    // The state a replay reset leaves: an empty list until the event defaults are put back.
    void clear();

private:
    using SaveFile::SaveFile;
};
