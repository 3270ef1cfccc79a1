#pragma once
// A picture the backends can draw: its resource name, resolved path and pixel size. The texture
// cache owns textures (sprites and frames hold RefPtrs to them). The desktop's loader decodes the
// pixels and keeps whatever it uploaded in `backendData`; headless textures carry only a size.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    static Texture* create(std::string name, std::filesystem::path path, Size pixelSize);

    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::filesystem::path& getPath() const { return path_; }
    [[nodiscard]] Size getSize() const { return size_; }
    void setSize(Size size) { size_ = size; }

    // Opaque data of the backend that loaded the pixels (a GL texture, for instance).
    void setBackendData(std::shared_ptr<void> data) { backendData_ = std::move(data); }
    [[nodiscard]] const std::shared_ptr<void>& getBackendData() const { return backendData_; }

private:
    Texture(std::string name, std::filesystem::path path, Size size)
        : name_(std::move(name)), path_(std::move(path)), size_(size) {}

    std::string name_;
    std::filesystem::path path_;
    Size size_;
    std::shared_ptr<void> backendData_;
};

}  // namespace engine
