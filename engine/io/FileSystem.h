#pragma once
// The one choke point for files. Resource names ("res/Footer.csb", or a bare "setting.plist") are
// looked up along the search paths; the writable folder holds the player's files. Every path handed
// out stays inside its root: a name with "..", an absolute path or a link that leaves the root
// resolves to nothing. Tests point both roots at temporary folders and can make writes fail.
//
// The writable folder is, first match wins: the folder given to setWritablePath (the runner's
// --data-dir), the environment variable MIVANE_DATA_DIR, $XDG_DATA_HOME/mivane, ~/.local/share/mivane.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    // The folder under the user's data home that holds the player's files.
    static constexpr const char* kDataFolderName = "mivane";

    static FileSystem& instance();

    // The folder that holds res/ (the first search path). Search paths added later are relative to it;
    // setting the root drops them, and clearSearchPaths() keeps only the root.
    void setResourceRoot(const std::filesystem::path& root);
    [[nodiscard]] const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
    void addSearchPath(std::string_view relative);
    void clearSearchPaths();
    [[nodiscard]] const std::vector<std::filesystem::path>& searchPaths() const { return searchPaths_; }

    // $XDG_DATA_HOME/<game> (or ~/.local/share/<game>) unless overridden; created on first use.
    void setWritablePath(const std::filesystem::path& folder);
    [[nodiscard]] const std::filesystem::path& writablePath();

    // Full path of a resource, or nothing when no search path has it (or the name leaves the root).
    [[nodiscard]] std::optional<std::filesystem::path> resolveResource(std::string_view name) const;
    // Full path of a file in the writable folder, or nothing when the name would leave it.
    [[nodiscard]] std::optional<std::filesystem::path> writableFile(std::string_view name);

    [[nodiscard]] bool resourceExists(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> readResource(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> readFile(const std::filesystem::path& path) const;
    // What a replace does with the file it replaces: a save file keeps it as its backup ("<name>.bak"),
    // the last version known good, read when the file itself cannot be.
    enum class Previous { Discard, KeepAsBackup };
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".damaged";
    [[nodiscard]] static std::filesystem::path backupOf(const std::filesystem::path& path);

    // Writes to a temporary file beside the target (creating missing folders) and renames it over the
    // target only when complete and on disk. KeepAsBackup first makes the file it replaces the backup
    // (a hard link, or a copy where the file system has none); a file written for the first time gets
    // its backup, the same bytes, before it appears, so that at every instant the name or its backup
    // holds a whole version.
    // False (and the old file untouched) when anything fails.
    [[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view data,
                                           Previous previous = Previous::Discard);
    // The same without a log line: 0 when written, else the errno of the failure (for a caller that
    // retries and says once why).
    [[nodiscard]] int replaceFile(const std::filesystem::path& path, std::string_view data, Previous previous);
    // Keeps a file that cannot be read under the first free "<name>.damaged", "<name>.damaged-2", ...
    // (a hard link, or a copy), so that nothing ever overwrites it; the file itself stays where it is.
    // The new name, or nothing when neither a link nor a copy could be made.
    std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);
    // keepAside, then the file goes from its name.
    std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);
    // A file that cannot be read and could not be kept aside either: its next replace does not make it
    // the backup, so that the last good version stays there.
    void markUnreadable(const std::filesystem::path& path);
    [[nodiscard]] bool fileExists(const std::filesystem::path& path) const;
    // Removes the temporary files that writers killed mid-write left in `folder` and below (those of
    // processes still running are theirs to finish). Returns how many went; one log line when any did.
    int removeStaleTemporaries(const std::filesystem::path& folder);

    // For tests: every write is cut off halfway and fails as on a full disk, until switched back.
    void setFailWrites(bool fail) { failWrites_ = fail; }
    // For tests: hard links fail as on a file system without them (FAT, exFAT, some network mounts).
    void setNoHardLinks(bool none) { noHardLinks_ = none; }

private:
    // 0, or the errno of the failure.
    int linkFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Copies to a name that must not exist yet, on disk before it returns; 0 or the errno.
    int copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
    int writeNewFile(const std::filesystem::path& path, std::string_view data) const;
    int putBackup(const std::filesystem::path& path, std::optional<std::string_view> newFileData) const;
    // True (and forgotten) when the path was marked unreadable.
    bool takeUnreadable(const std::filesystem::path& path);

    std::filesystem::path resourceRoot_;
    std::vector<std::filesystem::path> searchPaths_;
    std::filesystem::path writablePath_;
    bool writableReady_ = false;
    // Read by the writer thread too.
    std::atomic<bool> failWrites_ = false;
    std::atomic<bool> noHardLinks_ = false;
    std::mutex unreadableMutex_;
    std::set<std::string> unreadable_;
};

}  // namespace engine
