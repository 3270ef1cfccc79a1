#include "engine/app/SdlImageTextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/app/GlTexture.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlImageTextureLoader";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool SdlImageTextureLoader::load(const std::filesystem::path& path, Texture& texture) {
    const auto bytes = FileSystem::instance().readFile(path);
    if (!bytes) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    constexpr int kCloseStream = 1;
    Surface decoded(stream ? IMG_Load_RW(stream, kCloseStream) : nullptr);
    if (!decoded) {
        Log::warning(kTag, "cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    // GL wants rows without padding; copy them tight when the surface pads its rows.
    const int rowBytes = rgba->w * rgba->format->BytesPerPixel;
    std::string tight;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    if (rgba->pitch != rowBytes) {
        tight.resize(static_cast<std::size_t>(rowBytes) * rgba->h);
        for (int row = 0; row < rgba->h; ++row) {
            std::memcpy(tight.data() + static_cast<std::size_t>(row) * rowBytes,
                        pixels + static_cast<std::size_t>(row) * rgba->pitch, static_cast<std::size_t>(rowBytes));
        }
        pixels = reinterpret_cast<const std::uint8_t*>(tight.data());
    }
    return GlTexture::upload(texture, pixels, rgba->w, rgba->h);
}

}  // namespace engine
