/*
 * Reads and writes whole property lists in the writable folder, with one table of in-memory copies
 * in front of the disk. Reads look in that table first, and only readKept adds to it; both kinds
 * of write meet in writeAt, which refreshes a copy already in the table. The protected lookups
 * walk root_ key by key, log what is wrong and return null, leaving the fallback to the subclass.
 * Changes to root_ stay in memory until save or saveNow is called.
 */
#include "core/SaveFile.h"

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"

namespace {

constexpr const char* kLogTag = "SaveFile";

// The kept working copies by file name, and the writable folder they were read from.
struct KeptFiles {
    std::filesystem::path folder;
    std::unordered_map<std::string, engine::DataMap> files;
};

// The table for the current writable folder (emptied when the folder has changed).
std::unordered_map<std::string, engine::DataMap>& keptFiles() {
    static KeptFiles kept;
    // Copies are keyed by bare file name, so after a change of folder the same name would find the
    // old folder's data; the comparison on each access prevents that.
    const std::filesystem::path& folder = engine::FileSystem::instance().writablePath();
    if (kept.folder != folder) {
        kept.files.clear();
        kept.folder = folder;
    }
    return kept.files;
}

// Used for log lines: {"clearList", "ab", "Good"} becomes "clearList/ab/Good".
std::string joinPath(std::initializer_list<std::string_view> path) {
    std::string joined;
    for (std::string_view part : path) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += part;
    }
    return joined;
}

}  // namespace

SaveFile::SaveFile(std::string fileName, engine::DataMap root)
    : root_(std::move(root)), fileName_(std::move(fileName)) {}

bool SaveFile::save() const { return writeWorking(root_, fileName_); }

bool SaveFile::saveNow() const { return writeWorkingNow(root_, fileName_); }

engine::DataMap SaveFile::readWorking(std::string_view fileName) {
    const auto& kept = keptFiles();
    if (const auto it = kept.find(std::string(fileName)); it != kept.end()) return it->second;
    auto path = engine::FileSystem::instance().writableFile(fileName);
    if (!path) {
        engine::Log::error(kLogTag, "refused save file name \"%.*s\"", static_cast<int>(fileName.size()),
                           fileName.data());
        return {};
    }
    return engine::plist::readSaveFile(*path).root;
}

engine::DataMap SaveFile::readKept(std::string_view fileName) {
    auto& kept = keptFiles();
    if (const auto it = kept.find(std::string(fileName)); it != kept.end()) return it->second;
    // The table has no copy here, so this goes to the file. An accepted name is kept even if its
    // map comes back empty.
    engine::DataMap root = readWorking(fileName);
    // A refused name is never read: nothing to keep.
    if (engine::FileSystem::instance().writableFile(fileName)) kept.insert_or_assign(std::string(fileName), root);
    return root;
}

// Drops memory only; writes still waiting in the queue are not touched.
void SaveFile::forgetKept() { keptFiles().clear(); }

engine::DataMap SaveFile::readResource(std::string_view fileName) { return engine::plist::readResource(fileName); }

bool SaveFile::writeWorking(const engine::DataMap& root, std::string_view fileName) {
    return writeAt(root, fileName, WriteTime::EndOfFrame);
}

bool SaveFile::writeWorkingNow(const engine::DataMap& root, std::string_view fileName) {
    return writeAt(root, fileName, WriteTime::Now);
}

bool SaveFile::writeAt(const engine::DataMap& root, std::string_view fileName, WriteTime when) {
    auto path = engine::FileSystem::instance().writableFile(fileName);
    auto& queue = engine::FileWriteQueue::instance();
    // A refused name gives no path and never reaches the queue, so it shares the failure branch
    // with a failed write.
    const bool written = path && (when == WriteTime::Now ? queue.writeNow(*path, root) : queue.write(*path, root));
    if (!written) {
        engine::Log::error(kLogTag, "could not write \"%.*s\"; the previous copy stays",
                           static_cast<int>(fileName.size()), fileName.data());
        return false;
    }
    // Reached only after success, so a failed write leaves the kept copy as it was. A name not in
    // the table is not added.
    auto& kept = keptFiles();
    if (const auto it = kept.find(std::string(fileName)); it != kept.end()) it->second = root;
    return true;
}

const engine::DataValue* SaveFile::rootEntry(std::string_view key, engine::DataType type) const {
    return entryAt({key}, type);
}

const engine::DataValue* SaveFile::entryAt(std::initializer_list<std::string_view> path, engine::DataType type) const {
    const engine::DataValue* value = nullptr;
    const engine::DataMap* map = &root_;
    for (std::string_view key : path) {
        // A null map means the previous key led to something other than a map: fine after the last
        // key, but a missing entry when another key follows.
        if (map == nullptr || !map->contains(key)) {
            engine::Log::warning(kLogTag, "%s: missing \"%s\"", fileName_.c_str(), joinPath(path).c_str());
            return nullptr;
        }
        value = &map->get(key);
        map = value->isMap() ? &value->asMap() : nullptr;
    }
    // value can be null here only for an empty path; it is then reported as Null.
    if (value == nullptr || value->type() != type) {
        engine::Log::warning(kLogTag, "%s: \"%s\" is %s, expected %s", fileName_.c_str(), joinPath(path).c_str(),
                             engine::dataTypeName(value ? value->type() : engine::DataType::Null),
                             engine::dataTypeName(type));
        return nullptr;
    }
    return value;
}

engine::DataList& SaveFile::mutableList(std::string_view key) {
    // Called for its check and its log line. After this block the entry is a list in either case,
    // so the reference returned leads into root_.
    if (rootEntry(key, engine::DataType::List) == nullptr) {
        engine::Log::warning(kLogTag, "%s: starting \"%.*s\" afresh", fileName_.c_str(), static_cast<int>(key.size()),
                             key.data());
        root_.set(key, engine::DataList{});
    }
    return root_[key].list();
}
