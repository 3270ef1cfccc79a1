#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTag = "FileSystem";
constexpr const char* kDataDirVariable = "MIVANE_DATA_DIR";
constexpr const char* kXdgDataHomeVariable = "XDG_DATA_HOME";
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kHomeDataFolder = ".local/share";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr mode_t kNewFileMode = 0644;
// Names tried for a damaged file before giving up ("<name>.damaged", "-2", ...).
constexpr int kMaxAsideNames = 1000;

// A relative name that cannot step out of the folder it is joined to.
bool isConfinedName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path path(name);
    if (path.has_root_name() || path.has_root_directory()) return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// True when `candidate`, with every link resolved, lies inside `root` (also resolved).
bool staysInside(const fs::path& root, const fs::path& candidate) {
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path realPath = fs::weakly_canonical(candidate, error);
    if (error) return false;
    const auto [rootEnd, pathEnd] = std::mismatch(realRoot.begin(), realRoot.end(), realPath.begin(), realPath.end());
    // A trailing empty element ("root/") matches anything below the root.
    return rootEnd == realRoot.end() || (std::next(rootEnd) == realRoot.end() && rootEnd->empty());
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path defaultWritablePath() {
    if (const char* override = environment(kDataDirVariable)) return override;
    // XDG says to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = environment(kXdgDataHomeVariable); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / FileSystem::kDataFolderName;
    }
    if (const char* home = environment(kHomeVariable))
        return fs::path(home) / kHomeDataFolder / FileSystem::kDataFolderName;
    std::error_code error;
    const fs::path fallback = fs::temp_directory_path(error) / FileSystem::kDataFolderName;
    Log::warning(kTag, "neither %s nor %s is set; keeping data in %s", kXdgDataHomeVariable, kHomeVariable,
                 fallback.c_str());
    return fallback;
}

// A name beside the target that no other writer in this process or another one uses.
fs::path temporaryPathFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary += "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + kTemporarySuffix;
    return temporary;
}

// The writer's process id in a temporary name made by temporaryPathFor ("<target>.<pid>.<n>.tmp").
std::optional<pid_t> writerOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (!name.ends_with(kTemporarySuffix)) return std::nullopt;
    const std::string_view stem(name.data(), name.size() - std::strlen(kTemporarySuffix));
    const std::size_t counterDot = stem.rfind('.');
    if (counterDot == std::string_view::npos || counterDot == 0) return std::nullopt;
    const std::size_t pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos) return std::nullopt;
    const std::string_view pidText = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    const std::string_view counterText = stem.substr(counterDot + 1);
    const auto allDigits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (!allDigits(pidText) || !allDigits(counterText)) return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    return error == std::errc() ? std::optional<pid_t>(pid) : std::nullopt;
}

bool processIsGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

bool writeAll(int descriptor, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(descriptor, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

void FileSystem::setResourceRoot(const fs::path& root) {
    resourceRoot_ = root;
    clearSearchPaths();
}

void FileSystem::addSearchPath(std::string_view relative) {
    if (!isConfinedName(relative)) {
        Log::error(kTag, "search path \"%.*s\" leaves the resource root; ignored", static_cast<int>(relative.size()),
                   relative.data());
        return;
    }
    const fs::path path = resourceRoot_ / relative;
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) == searchPaths_.end()) searchPaths_.push_back(path);
}

void FileSystem::clearSearchPaths() {
    searchPaths_.clear();
    if (!resourceRoot_.empty()) searchPaths_.push_back(resourceRoot_);
}

void FileSystem::setWritablePath(const fs::path& folder) {
    writablePath_ = folder;
    writableReady_ = false;
}

const fs::path& FileSystem::writablePath() {
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    if (!writableReady_) {
        std::error_code error;
        fs::create_directories(writablePath_, error);
        if (error) Log::error(kTag, "cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
        writableReady_ = !error;
    }
    return writablePath_;
}

std::optional<fs::path> FileSystem::resolveResource(std::string_view name) const {
    if (!isConfinedName(name)) return std::nullopt;
    for (const fs::path& folder : searchPaths_) {
        fs::path candidate = folder / name;
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && staysInside(resourceRoot_, candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> FileSystem::writableFile(std::string_view name) {
    if (!isConfinedName(name)) return std::nullopt;
    const fs::path& root = writablePath();
    fs::path candidate = root / name;
    if (!staysInside(root, candidate)) return std::nullopt;
    return candidate;
}

bool FileSystem::resourceExists(std::string_view name) const { return resolveResource(name).has_value(); }

std::optional<std::string> FileSystem::readResource(std::string_view name) const {
    const auto path = resolveResource(name);
    return path ? readFile(*path) : std::nullopt;
}

std::optional<std::string> FileSystem::readFile(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: save files are read often, and byte by byte is slow.
    const std::streamoff size = in.tellg();
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        Log::error(kTag, "cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

fs::path FileSystem::backupOf(const fs::path& path) {
    fs::path backup = path;
    backup += kBackupSuffix;
    return backup;
}

bool FileSystem::writeFileAtomically(const fs::path& path, std::string_view data, Previous previous) {
    const int failure = replaceFile(path, data, previous);
    if (failure != 0) {
        Log::error(kTag, "cannot write %s: %s; the previous file is kept", path.c_str(), std::strerror(failure));
    }
    return failure == 0;
}

int FileSystem::linkFile(const fs::path& from, const fs::path& to) const {
    if (noHardLinks_) return EPERM;
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystem::writeNewFile(const fs::path& path, std::string_view data) const {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) return errno;
    // The data must be on disk before a rename makes it the file, or a power cut could leave it empty.
    int failure = 0;
    if (failWrites_) {
        // The test switch cuts the write off halfway, as a full disk would.
        writeAll(descriptor, data.substr(0, data.size() / 2));
        failure = ENOSPC;
    } else if (!writeAll(descriptor, data) || ::fsync(descriptor) != 0) {
        failure = errno;
    }
    if (::close(descriptor) != 0 && failure == 0) failure = errno;
    if (failure != 0) ::unlink(path.c_str());
    return failure;
}

int FileSystem::copyToNewFile(const fs::path& from, const fs::path& to) const {
    const std::optional<std::string> bytes = readFile(from);
    return bytes ? writeNewFile(to, *bytes) : EIO;
}

// The backup of `path` is put in place by a rename, so that a kill at any point leaves it whole (the
// old one or the new). The file about to be replaced becomes it: a hard link where the file system has
// them (no byte is copied), else a copy. A new file's backup is its own bytes written again, never a
// link to it: damage to the one must not reach the other.
int FileSystem::putBackup(const fs::path& path, std::optional<std::string_view> newFileData) const {
    const fs::path backup = backupOf(path);
    const fs::path staged = temporaryPathFor(backup);
    int failure = 0;
    if (newFileData) {
        failure = writeNewFile(staged, *newFileData);
    } else if (failure = linkFile(path, staged); failure != 0) {
        failure = copyToNewFile(path, staged);
    }
    if (failure == 0 && ::rename(staged.c_str(), backup.c_str()) != 0) {
        failure = errno;
        ::unlink(staged.c_str());
    }
    return failure;
}

int FileSystem::replaceFile(const fs::path& path, std::string_view data, Previous previous) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    const fs::path temporary = temporaryPathFor(path);
    if (const int failure = writeNewFile(temporary, data); failure != 0) return failure;
    if (previous == Previous::KeepAsBackup) {
        // A new file has no earlier version: its first one is its backup, in place before the file is.
        // Without a backup the write still goes ahead (said once when the file is new).
        const bool replacing = ::access(path.c_str(), F_OK) == 0;
        if (!replacing || !takeUnreadable(path)) {
            const int backupFailure = putBackup(path, replacing ? std::nullopt : std::optional(data));
            if (backupFailure != 0 && !replacing) {
                Log::warning(kTag, "cannot write the first backup of %s: %s", path.c_str(),
                             std::strerror(backupFailure));
            }
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        ::unlink(temporary.c_str());
        return failure;
    }
    return 0;
}

std::optional<fs::path> FileSystem::keepAside(const fs::path& path) {
    int failure = 0;
    for (int attempt = 1; attempt <= kMaxAsideNames; ++attempt) {
        fs::path aside = path;
        aside += kDamagedSuffix;
        if (attempt > 1) aside += "-" + std::to_string(attempt);
        // Neither a link nor a new file ever replaces an existing name, unlike rename().
        failure = linkFile(path, aside);
        if (failure != 0 && failure != EEXIST) failure = copyToNewFile(path, aside);
        if (failure == 0) return aside;
        if (failure != EEXIST) break;
    }
    Log::error(kTag, "cannot keep %s aside: %s", path.c_str(), std::strerror(failure));
    return std::nullopt;
}

std::optional<fs::path> FileSystem::moveAside(const fs::path& path) {
    std::optional<fs::path> aside = keepAside(path);
    if (aside) ::unlink(path.c_str());
    return aside;
}

void FileSystem::markUnreadable(const fs::path& path) {
    const std::lock_guard lock(unreadableMutex_);
    unreadable_.insert(path.string());
}

bool FileSystem::takeUnreadable(const fs::path& path) {
    const std::lock_guard lock(unreadableMutex_);
    return unreadable_.erase(path.string()) != 0;
}

int FileSystem::removeStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const std::optional<pid_t> writer = writerOf(it->path());
        if (writer && processIsGone(*writer) && fs::remove(it->path(), ignored)) ++removed;
    }
    if (removed > 0)
        Log::info(kTag, "removed %d temporary file(s) left by an interrupted write in %s", removed, folder.c_str());
    return removed;
}

bool FileSystem::fileExists(const fs::path& path) const {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace engine
