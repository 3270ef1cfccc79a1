/*
 * The constructor makes a uniquely named directory and the destructor deletes its whole tree, so
 * declare the folder before anything that still uses its files.
 */
#pragma once
// A temporary folder for one benchmark run, removed when it goes.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine::bench {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mivane-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so path_ can be set only after it
        // succeeds.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::bench
