#pragma once
// Property lists (XML or binary) read into a DataMap through libplist and written back as XML by our
// own streaming writer (in libplist's dialect; see PlistXmlWriter.h).
// Reads never fail loudly: a missing file is an empty map, a damaged one an empty map plus an error
// line naming the file. A root that is not a dictionary reads as empty too (logged).
// readFile sees a write still waiting in FileWriteQueue, and a long file whose bytes are unchanged
// since it was last read or written here is not parsed again.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/DataValue.h"

namespace engine::plist {

[[nodiscard]] DataMap parse(std::string_view bytes, std::string_view nameForLog);
[[nodiscard]] std::string toXml(const DataMap& root);

// A file by full path.
[[nodiscard]] DataMap readFile(const std::filesystem::path& path);

// How reading a save file went.
enum class ReadOutcome {
    Missing,    // no file and no backup: an empty map
    Read,       // the file as it is
    Recovered,  // the file could not be read (kept aside) or was missing: its last good version read and put back
    Lost,       // the file could not be read and no good version was left: moved aside, an empty map
};
struct SaveFileRead {
    DataMap root;
    ReadOutcome outcome = ReadOutcome::Missing;
};
// A file the game writes itself (see writeFile): one that cannot be read (truncated, empty, garbage,
// no dictionary at its root) is kept aside under a name nothing overwrites, and its backup, the last
// version written whole, takes its place in one rename; a missing file whose backup is there is that
// backup. One log line says what happened.
[[nodiscard]] SaveFileRead readSaveFile(const std::filesystem::path& path);
// A resource by name through FileSystem's search paths.
[[nodiscard]] DataMap readResource(std::string_view name);
// What the writer thread wrote to a file, so that reading it back parses nothing (main thread).
void noteWritten(const std::filesystem::path& path, std::string bytes, const DataMap& root, bool exact);

// Atomic XML write; false leaves the previous file intact. The replaced version is kept as the
// file's backup ("<name>.bak"), which readSaveFile falls back on.
[[nodiscard]] bool writeFile(const DataMap& root, const std::filesystem::path& path);

}  // namespace engine::plist
