#pragma once
// The desktop's picture loader: decodes PNG and JPEG files with SDL2_image and uploads them as GL
// textures (straight alpha, RGBA). Installed into the TextureCache by the desktop runner while its GL
// context is current.

#include "engine/render/TextureLoader.h"

namespace engine {

class SdlImageTextureLoader final : public TextureLoader {
public:
    bool load(const std::filesystem::path& path, Texture& texture) override;
};

}  // namespace engine
