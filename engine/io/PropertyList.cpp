#include "engine/io/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PlistNesting.h"
#include "engine/io/PlistXmlWriter.h"

namespace engine::plist {
namespace {

constexpr const char* kTag = "PropertyList";
// Deeper trees than this are not ours; refusing them before libplist sees them keeps its recursion
// (and ours) off the end of the stack.
constexpr int kMaxDepth = 256;
// Files at least this long are remembered parsed; a smaller one parses in microseconds.
constexpr std::size_t kRememberedMinBytes = 16 * 1024;

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Texts that libplist hands out are ours to free.
struct MallocDeleter {
    void operator()(char* text) const { std::free(text); }
};
using CString = std::unique_ptr<char, MallocDeleter>;

struct XmlDeleter {
    void operator()(char* xml) const { plist_to_xml_free(xml); }
};

// Reading: libplist nodes to DataValues. `where` is the key path for log lines.
class Reader {
public:
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    DataValue value(plist_t node, const std::string& where) {
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                std::uint8_t flag = 0;
                plist_get_bool_val(node, &flag);
                return flag != 0;
            }
            case PLIST_UINT: {
                // libplist keeps negative integers as their two's complement.
                std::uint64_t bits = 0;
                plist_get_uint_val(node, &bits);
                return static_cast<std::int64_t>(bits);
            }
            case PLIST_REAL: {
                double real = 0.0;
                plist_get_real_val(node, &real);
                return real;
            }
            case PLIST_STRING: {
                // Not plist_get_string_val: it asserts (aborts) on a damaged string holding a NUL byte.
                // We keep what a C string would: the text before the first NUL.
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                return text ? std::string(text, strnlen(text, length)) : std::string();
            }
            case PLIST_DICT:
                return map(node, where);
            case PLIST_ARRAY:
                return list(node, where);
            default:
                Log::warning(kTag, "%s: %s has a type we do not read; left out", fileName_.c_str(), where.c_str());
                clean_ = false;
                return {};
        }
    }

    DataMap map(plist_t node, const std::string& where) {
        DataMap out;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &rawKey, &item);
            const CString ownedKey(rawKey);
            if (!item) break;
            const std::string key = rawKey ? rawKey : "";
            DataValue child = value(item, where + "/" + key);
            if (!child.isNull()) out.set(key, std::move(child));
        }
        std::free(iterator);
        return out;
    }

    DataList list(plist_t node, const std::string& where) {
        DataList out;
        const std::uint32_t count = plist_array_get_size(node);
        out.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            DataValue child = value(plist_array_get_item(node, index), where + "/" + std::to_string(index));
            if (!child.isNull()) out.push_back(std::move(child));
        }
        return out;
    }

    // False once something was left out (and logged).
    [[nodiscard]] bool clean() const { return clean_; }

private:
    std::string fileName_;
    bool clean_ = true;
};

// libplist asserts (aborts the game) when a key in a damaged binary file holds a NUL character; its
// XML reader never makes such keys, so binary input is read through its XML form.
Node parseRoot(std::string_view bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    if (!plist_is_binary(bytes.data(), length)) {
        plist_from_xml(bytes.data(), length, &root);
        return Node(root);
    }
    plist_from_bin(bytes.data(), length, &root);
    const Node binary(root);
    if (!binary) return nullptr;
    char* xml = nullptr;
    std::uint32_t xmlLength = 0;
    plist_to_xml(binary.get(), &xml, &xmlLength);
    const std::unique_ptr<char, XmlDeleter> owned(xml);
    root = nullptr;
    if (xml) plist_from_xml(xml, xmlLength, &root);
    return Node(root);
}

struct Parsed {
    DataMap root;
    std::string damage;  // why it could not be read; empty when it could
    bool clean = false;  // read whole, without a log line
};

// Parses without a log line about damage: the caller says what it does about it.
Parsed parseQuietly(std::string_view bytes, std::string_view nameForLog) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return {{}, "is damaged (" + std::to_string(bytes.size()) + " bytes)"};
    }
    if (!nestsWithin(bytes, kMaxDepth)) return {{}, "nests deeper than " + std::to_string(kMaxDepth) + " levels"};
    const Node root = parseRoot(bytes);
    if (!root) return {{}, "is damaged"};
    if (plist_get_node_type(root.get()) != PLIST_DICT) return {{}, "does not hold a dictionary"};
    Reader reader(nameForLog);
    DataMap out = reader.map(root.get(), "");
    return {std::move(out), {}, reader.clean()};
}

// A parse that also says whether it read everything without a log line (false for a damaged file).
DataMap parseChecked(std::string_view bytes, std::string_view nameForLog, bool& clean) {
    Parsed parsed = parseQuietly(bytes, nameForLog);
    clean = parsed.clean;
    if (!parsed.damage.empty()) {
        const std::string name(nameForLog);
        Log::error(kTag, "%s %s; read as empty", name.c_str(), parsed.damage.c_str());
    }
    return std::move(parsed.root);
}

// Parsing a long save file costs milliseconds, reading its bytes microseconds: a file whose bytes are
// the ones read or written last time gives the map parsed then. Comparing the bytes (not times or
// sizes) keeps this right whoever changed the file.
struct ParsedFile {
    std::string bytes;
    DataMap root;
};

std::unordered_map<std::string, ParsedFile>& parsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}

void remember(const std::filesystem::path& path, std::string bytes, const DataMap& root, bool exact) {
    if (exact && bytes.size() >= kRememberedMinBytes) {
        parsedFiles().insert_or_assign(path.string(), ParsedFile{std::move(bytes), root});
    } else {
        parsedFiles().erase(path.string());
    }
}

}  // namespace

DataMap parse(std::string_view bytes, std::string_view nameForLog) {
    bool clean = false;
    return parseChecked(bytes, nameForLog, clean);
}

std::string toXml(const DataMap& root) { return writeXml(root).xml; }

DataMap readFile(const std::filesystem::path& path) {
    if (const DataMap* pending = FileWriteQueue::instance().pending(path)) return *pending;
    FileSystem& files = FileSystem::instance();
    if (!files.fileExists(path)) return {};
    auto bytes = files.readFile(path);
    if (!bytes) return {};
    const auto known = parsedFiles().find(path.string());
    if (known != parsedFiles().end() && known->second.bytes == *bytes) return known->second.root;
    bool clean = false;
    DataMap root = parseChecked(*bytes, path.string(), clean);
    remember(path, std::move(*bytes), root, clean);
    return root;
}

SaveFileRead readSaveFile(const std::filesystem::path& path) {
    if (const DataMap* pending = FileWriteQueue::instance().pending(path)) return {*pending, ReadOutcome::Read};
    FileSystem& files = FileSystem::instance();
    const bool exists = files.fileExists(path);
    std::string damage = "is missing";
    if (exists) {
        auto bytes = files.readFile(path);
        if (!bytes) return {};
        const auto known = parsedFiles().find(path.string());
        if (known != parsedFiles().end() && known->second.bytes == *bytes)
            return {known->second.root, ReadOutcome::Read};
        Parsed parsed = parseQuietly(*bytes, path.string());
        if (parsed.damage.empty()) {
            remember(path, std::move(*bytes), parsed.root, parsed.clean);
            return {std::move(parsed.root), ReadOutcome::Read};
        }
        parsedFiles().erase(path.string());
        damage = std::move(parsed.damage);
    }
    const std::filesystem::path backup = FileSystem::backupOf(path);
    const bool hasBackup = files.fileExists(backup);
    // A file gone from its name (a kill between the first backup and the file) is its backup.
    if (!exists && !hasBackup) return {};
    auto backupBytes = hasBackup ? files.readFile(backup) : std::nullopt;
    Parsed good = backupBytes ? parseQuietly(*backupBytes, backup.string()) : Parsed{{}, "is missing"};
    if (!good.damage.empty()) {
        if (!exists) return {};
        const auto aside = files.moveAside(path);
        const std::string keptAs = aside ? "kept as " + aside->filename().string() : std::string("left in place");
        Log::error(kTag, "%s %s (%s); no good earlier version, read as empty", path.c_str(), damage.c_str(),
                   keptAs.c_str());
        return {{}, ReadOutcome::Lost};
    }
    // At every step the name or its backup holds a good version: the damaged file is kept aside
    // beside its name, then the good version replaces it in one rename; the backup is not touched.
    const auto aside = exists ? files.keepAside(path) : std::nullopt;
    const std::string keptAs = aside    ? " (kept as " + aside->filename().string() + ")"
                               : exists ? std::string(" (left in place)")
                                        : std::string();
    Log::error(kTag, "%s %s%s; its last good version is used", path.c_str(), damage.c_str(), keptAs.c_str());
    if (exists && !aside) {
        // The damaged file is the only copy of itself: it stays, and the next write replaces it without
        // making it the backup.
        files.markUnreadable(path);
        return {std::move(good.root), ReadOutcome::Recovered};
    }
    if (files.writeFileAtomically(path, *backupBytes)) remember(path, std::move(*backupBytes), good.root, good.clean);
    return {std::move(good.root), ReadOutcome::Recovered};
}

DataMap readResource(std::string_view name) {
    const auto path = FileSystem::instance().resolveResource(name);
    if (!path) {
        Log::warning(kTag, "no resource \"%.*s\"; read as empty", static_cast<int>(name.size()), name.data());
        return {};
    }
    return readFile(*path);
}

void noteWritten(const std::filesystem::path& path, std::string bytes, const DataMap& root, bool exact) {
    remember(path, std::move(bytes), root, exact);
}

bool writeFile(const DataMap& root, const std::filesystem::path& path) {
    XmlText text = writeXml(root);
    if (!FileSystem::instance().writeFileAtomically(path, text.xml, FileSystem::Previous::KeepAsBackup)) return false;
    remember(path, std::move(text.xml), root, text.keepsEverything);
    return true;
}

}  // namespace engine::plist
