#pragma once
// A heroine's LIME log, "save%sLimeLog.plist": root key "saveLimeLog", the lines of her talk so far,
// oldest first, texts stored raw with their "%s" placeholders. The working copy is read from disk once
// and then kept (SaveFile::readKept): a line is logged at every turn of play, and a long log takes
// milliseconds to parse.

#include <string>

#include "core/SaveFile.h"

class LimeLog : public SaveFile {
public:
    static constexpr const char* kLinesKey = "saveLimeLog";

    static std::string fileNameFor(const std::string& name);
    static LimeLog loadWorking(const std::string& name);
    static LimeLog loadResource(const std::string& name);
    static LimeLog fromMap(const std::string& name, engine::DataMap root);

    // Empty (logged) when the log has no line list.
    [[nodiscard]] const engine::DataList& lines() const;
    void append(engine::DataValue line);
    // False (logged) when there is no line to remove.
    bool removeLast();
    void clear();

private:
    using SaveFile::SaveFile;
};
