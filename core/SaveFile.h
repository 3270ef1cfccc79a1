#pragma once
// Base of the save-file containers: one property list held as a DataMap, read from the writable
// folder (the working copy) or from the resources (the shipped copy), written back whole to the
// writable folder. Subclasses add typed, checked views of their own root keys; a lookup that finds
// a key missing or of another type logs the file and key and falls back to a safe value.
// Writes go through engine::FileWriteQueue: within a frame they wait for its end (and reads see
// them), so changing a file several times in a frame writes it once.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/DataValue.h"

class SaveFile {
public:
    [[nodiscard]] const engine::DataMap& data() const { return root_; }
    // The whole map, for a caller that has done with the container (a long log is costly to copy).
    [[nodiscard]] engine::DataMap takeData() && { return std::move(root_); }
    [[nodiscard]] const std::string& fileName() const { return fileName_; }
    // Writes the working copy (at the end of the frame when called within one); false (logged) when
    // the write failed or the name leaves the folder.
    bool save() const;
    // Writes the working copy at once, also within a frame: for a caller that acts only once the file
    // is on disk. False (logged) as for save().
    [[nodiscard]] bool saveNow() const;

    // The working copy; a kept file (see readKept) from memory.
    static engine::DataMap readWorking(std::string_view fileName);
    // The working copy of a long file read at every turn of play (a LIME log): read from disk once,
    // then kept in memory, and every write through SaveFile keeps its new content. The kept copies
    // belong to one writable folder; another folder (another player's data, a test's) starts afresh.
    static engine::DataMap readKept(std::string_view fileName);
    // Drops the kept copies: the next reads take the files as they are on disk (a launch starts so).
    static void forgetKept();
    static engine::DataMap readResource(std::string_view fileName);
    static bool writeWorking(const engine::DataMap& root, std::string_view fileName);
    [[nodiscard]] static bool writeWorkingNow(const engine::DataMap& root, std::string_view fileName);

protected:
    SaveFile(std::string fileName, engine::DataMap root);

    // The root entry under key when it has the wanted type; null (logged) otherwise.
    [[nodiscard]] const engine::DataValue* rootEntry(std::string_view key, engine::DataType type) const;
    // The list under key for changing it; a missing or mistyped entry is logged and started afresh.
    engine::DataList& mutableList(std::string_view key);
    // The entry under path[0]/path[1]/... when it has the wanted type; null (logged) otherwise.
    [[nodiscard]] const engine::DataValue* entryAt(std::initializer_list<std::string_view> path,
                                                   engine::DataType type) const;

    engine::DataMap root_;

private:
    enum class WriteTime { EndOfFrame, Now };
    static bool writeAt(const engine::DataMap& root, std::string_view fileName, WriteTime when);

    std::string fileName_;
};
