#pragma once
// A temporary resource root for tests: files written under it, FileSystem pointed at it (with "res"
// as search path), caches emptied; everything restored when it goes, after the autorelease pool is drained.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testfixtures {

class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    void write(std::string_view name, std::string_view bytes);
    // A PNG header of the given pixel size (enough for the header reader).
    void writePng(std::string_view name, int width, int height);
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    [[nodiscard]] static std::string pngBytes(int width, int height);

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

}  // namespace engine::testfixtures
