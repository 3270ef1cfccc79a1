#pragma once
// The key-value store of the player's progress: one property list in the writable folder.
// set* changes memory only. flush() asks for the file to be written; handOver(), which the frame loop
// calls once at the end of every frame, gives the values to the writer thread (FileWriter), and
// sync(), which the application calls when it goes to the background or terminates, writes and waits.
// So a catch-up that flushes 500 times in one frame writes the file once. The write is atomic, and
// nothing is written when no value changed since the last write; changes that were never flushed
// stay in memory only. Setting a key to another type than it held is
// allowed (the new value wins) and logged as a warning.
// A read with a type other than the one the key holds gives the default and logs.
// The game reaches it through SettingsStore::instance(); tests open their own on a folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/DataValue.h"
#include "engine/io/PropertyList.h"

namespace engine {

class SettingsStore {
public:
    static constexpr const char* kFileName = "UserDefault.plist";

    static SettingsStore& instance();

    // Loads the store file in `folder`. A missing file gives an empty store; a damaged one is moved
    // aside and its last good version loaded, or an empty store when there is none (openOutcome() Lost).
    void open(const std::filesystem::path& folder);
    [[nodiscard]] plist::ReadOutcome openOutcome() const { return openOutcome_; }
    [[nodiscard]] bool isOpen() const { return !path_.empty(); }

    [[nodiscard]] bool getBool(std::string_view key, bool defaultValue = false) const;
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const;
    // For values past the 32-bit range (times in seconds after 2038); reads what setInt stored too.
    [[nodiscard]] std::int64_t getInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    [[nodiscard]] double getFloat(std::string_view key, double defaultValue = 0.0) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    [[nodiscard]] bool contains(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setInt64(std::string_view key, std::int64_t value);
    void setFloat(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

    // Asks for a write at the next sync(); cheap, call it as often as the game likes.
    void flush();
    // Writes the file when a flush is pending and something changed, and waits for it; true when the
    // disk matches memory afterwards. A failed write keeps the flush pending, so the next sync tries
    // again, and the writer thread retries it meanwhile (also while the game is in the background).
    bool sync();
    // The same without waiting: the values go to the writer thread, which retries a failed write.
    void handOver();
    [[nodiscard]] bool isDirty() const { return dirty_; }
    [[nodiscard]] bool isFlushPending() const { return flushPending_; }
    // Number of file writes so far, for tests and benchmarks.
    [[nodiscard]] int fileWrites() const { return fileWrites_; }

    [[nodiscard]] const DataMap& values() const { return values_; }

private:
    void assign(std::string_view key, DataValue value);
    // The value under `key` when it holds `type`; null (and a log line when it holds another type).
    [[nodiscard]] const DataValue* typed(std::string_view key, DataType type) const;

    std::filesystem::path path_;
    plist::ReadOutcome openOutcome_ = plist::ReadOutcome::Missing;
    DataMap values_;
    bool dirty_ = false;
    bool flushPending_ = false;
    int fileWrites_ = 0;
};

}  // namespace engine
