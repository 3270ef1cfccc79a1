#pragma once
// One process at a time on a data folder. The lock is advisory (flock on "<folder>/.lock"): held from
// the constructor for the object's life, and let go by the system when the process ends, however it
// ends, so a kill never leaves the folder locked. A second copy of the game on the same folder does not
// get it and stops before it reads or writes anything: otherwise the last to exit would write its older
// state over the other's progress.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] bool isHeld() const { return descriptor_ >= 0; }
    // Why it is not held, for the one line the program prints ("" while held).
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    int descriptor_ = -1;
    std::string failure_;
};

}  // namespace engine
