/*
 * Sets up a throwaway resource root in the system's temporary directory and points the FileSystem
 * singleton at it. Construction and destruction both empty the shared caches, so pictures, frames,
 * fonts and remembered warnings do not pass from one test to the next. Because this state is
 * global, two folders should not be alive at the same time.
 */
#include "ResourceFolder.h"

#include <fstream>
#include <random>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileSystem.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ResourceWarnings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::testfixtures {

namespace {

// Clearing the warnings matters as much as the caches: tests that expect a message once would miss
// it if an earlier test had already logged that name.
void resetCaches() {
    TextureCache::instance().clear();
    SpriteFrameCache::instance().removeAll();
    BitmapFont::clearCache();
    ResourceWarnings::instance().clear();
}

// Puts the highest byte first, as PNG requires: 300 is written as 00 00 01 2C.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

ResourceFolder::ResourceFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("mivane-render-" + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "res");
    auto& files = FileSystem::instance();
    // Has to be read before the new root is set, as the destructor puts it back.
    previousRoot_ = files.resourceRoot();
    files.setResourceRoot(root_);
    files.clearSearchPaths();
    files.addSearchPath("res");
    resetCaches();
}

ResourceFolder::~ResourceFolder() {
    // The test's objects go as at the end of a frame, while the files and caches they point into still exist.
    AutoreleasePool::instance().drain();
    resetCaches();
    auto& files = FileSystem::instance();
    files.setResourceRoot(previousRoot_);
    files.clearSearchPaths();
    // With an error code remove_all reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ResourceFolder::write(std::string_view name, std::string_view bytes) {
    const auto path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when write
    // returns. Binary mode keeps line-end bytes in pictures unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ResourceFolder::pngBytes(int width, int height) {
    constexpr std::uint32_t kHeaderLength = 13;
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    appendBigEndian(bytes, kHeaderLength);
    bytes += "IHDR";
    appendBigEndian(bytes, static_cast<std::uint32_t>(width));
    appendBigEndian(bytes, static_cast<std::uint32_t>(height));
    // Fills the header up to its 13 bytes: 4 for the width, 4 for the height and these 5.
    bytes += std::string(5, '\0');
    return bytes;
}

void ResourceFolder::writePng(std::string_view name, int width, int height) { write(name, pngBytes(width, height)); }

}  // namespace engine::testfixtures
