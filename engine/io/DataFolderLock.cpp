/*
 * Takes the lock in two steps, open then flock; descriptor_ is set only after both succeed, so a
 * failure leaves it at -1 and the reason in failure_.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr mode_t kLockFileMode = 0644;

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which could hold
    // the lock beyond this object.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (descriptor < 0) {
        failure_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may change errno.
        const int error = errno;
        ::close(descriptor);
        failure_ = error == EWOULDBLOCK ? "another copy of the game is using " + folder.string()
                                        : "cannot lock " + file.string() + ": " + std::strerror(error);
        return;
    }
    descriptor_ = descriptor;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine
