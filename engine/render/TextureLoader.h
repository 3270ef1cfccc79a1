#pragma once
// Turns a picture file into a texture. The texture cache calls the installed loader once per file.
// The default reads only the size from the PNG or JPEG header (enough to lay out and count draws
// headlessly); the desktop installs one that decodes the pixels with SDL2_image and uploads them.

#include <filesystem>
#include <memory>

namespace engine {

class Texture;

class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // Fills in the texture (size, backend data); false when the file is no picture it can read.
    virtual bool load(const std::filesystem::path& path, Texture& texture) = 0;
};

// Reads the pixel size from the header of a PNG or JPEG file.
class ImageHeaderLoader final : public TextureLoader {
public:
    bool load(const std::filesystem::path& path, Texture& texture) override;
};

}  // namespace engine
