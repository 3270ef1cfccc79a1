/*
 * Keeps typed values in a map in memory and turns changes into file writes only on request. A
 * changed value marks the map dirty, flush() marks that a write is wanted, and both marks must be
 * set before sync() or handOver() passes the map to FileWriteQueue. open() has to come first,
 * since it sets the path that both of them need. The typed getters share one type check and fall
 * back on the caller's default.
 */
#include "engine/io/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kTag = "SettingsStore";

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

// Replaces whatever is in memory: values set before this call are dropped together with both
// marks, so they cause no write.
void SettingsStore::open(const std::filesystem::path& folder) {
    path_ = folder / kFileName;
    plist::SaveFileRead read = plist::readSaveFile(path_);
    values_ = std::move(read.root);
    openOutcome_ = read.outcome;
    dirty_ = false;
    flushPending_ = false;
}

const DataValue* SettingsStore::typed(std::string_view key, DataType type) const {
    const DataValue& value = values_.get(key);
    if (value.isNull()) return nullptr;
    if (value.type() != type) {
        const std::string name(key);
        Log::error(kTag, "\"%s\" holds %s, read as %s; using the default", name.c_str(), dataTypeName(value.type()),
                   dataTypeName(type));
        return nullptr;
    }
    // Points into values_, so it must not be kept across a change to the map; the getters read it
    // at once.
    return &value;
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    const DataValue* value = typed(key, DataType::Bool);
    return value ? value->asBool() : defaultValue;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const DataValue* value = typed(key, DataType::Int);
    return value ? value->asInt() : defaultValue;
}

std::int64_t SettingsStore::getInt64(std::string_view key, std::int64_t defaultValue) const {
    const DataValue* value = typed(key, DataType::Int);
    return value ? value->asInt64() : defaultValue;
}

double SettingsStore::getFloat(std::string_view key, double defaultValue) const {
    const DataValue* value = typed(key, DataType::Float);
    return value ? value->asFloat() : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const DataValue* value = typed(key, DataType::String);
    return value ? value->asString() : std::string(defaultValue);
}

bool SettingsStore::contains(std::string_view key) const { return values_.contains(key); }

void SettingsStore::setBool(std::string_view key, bool value) { assign(key, value); }
void SettingsStore::setInt(std::string_view key, int value) { assign(key, value); }
void SettingsStore::setInt64(std::string_view key, std::int64_t value) { assign(key, value); }
void SettingsStore::setFloat(std::string_view key, double value) { assign(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { assign(key, value); }

void SettingsStore::remove(std::string_view key) {
    // Removing a key that is not there causes no write.
    if (values_.erase(key)) dirty_ = true;
}

void SettingsStore::assign(std::string_view key, DataValue value) {
    DataValue& slot = values_[key];
    if (slot == value) return;
    // A new key starts as a null slot, which has no earlier type to warn about.
    if (!slot.isNull() && slot.type() != value.type()) {
        const std::string name(key);
        Log::warning(kTag, "\"%s\" changes from %s to %s", name.c_str(), dataTypeName(slot.type()),
                     dataTypeName(value.type()));
    }
    slot = std::move(value);
    dirty_ = true;
}

void SettingsStore::flush() { flushPending_ = true; }

bool SettingsStore::sync() {
    // setInt() of a new value and then sync() gives false and writes nothing; with flush() in
    // between the write is tried.
    if (!flushPending_) return !dirty_;
    if (!dirty_) {
        flushPending_ = false;
        return true;
    }
    if (!isOpen()) {
        Log::error(kTag, "flush before open(); nothing written");
        // The request is dropped but dirty_ stays, so a later flush() can still save these values.
        flushPending_ = false;
        return false;
    }
    // A failed write stays with the writer, which retries it (in the background too); the flush stays
    // pending for the next sync as well.
    if (!FileWriteQueue::instance().writeAndWait(path_, values_)) return false;
    ++fileWrites_;
    dirty_ = false;
    flushPending_ = false;
    return true;
}

void SettingsStore::handOver() {
    // Before open() the request stays pending here, while sync() drops it.
    if (!flushPending_ || !isOpen()) return;
    if (dirty_) {
        FileWriteQueue::instance().writeBehind(path_, values_);
        ++fileWrites_;
        dirty_ = false;
    }
    flushPending_ = false;
}

}  // namespace engine
