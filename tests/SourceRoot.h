#pragma once
// Where the source tree (and so the shipped res/) is, for tests that read shipped files. ctest sets
// MIVANE_SOURCE_DIR; a test binary started by hand from anywhere falls back to the tree it was
// built from, so it never runs against a missing res/.

#include <cstdlib>
#include <filesystem>

namespace testsupport {

inline std::filesystem::path sourceRoot() {
    const char* fromCtest = std::getenv("MIVANE_SOURCE_DIR");
    return fromCtest ? std::filesystem::path(fromCtest) : std::filesystem::path(MIVANE_SOURCE_DIR_DEFAULT);
}

}  // namespace testsupport
