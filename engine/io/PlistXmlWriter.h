#pragma once
// Writes a DataMap as an XML property list in the dialect libplist writes and reads: tab-indented,
// ints as <integer>, floats as <real> in the shortest text that reads back the same double, bools as
// <true/>/<false/>, UTF-8 text as is. Streaming into one string is several times faster than building
// a libplist node tree for a long save file. Used by PropertyList only.

#include <string>

#include "engine/base/DataValue.h"

namespace engine::plist {

struct XmlText {
    std::string xml;
    // False when something had no place in the file: reading it back then gives a different map.
    bool keepsEverything = true;
};

// Null values (and their keys) are left out; a text or key holding a NUL byte is cut there, as a C
// string would be. & < > and control characters other than tab and newline are escaped.
[[nodiscard]] XmlText writeXml(const DataMap& root);

}  // namespace engine::plist
