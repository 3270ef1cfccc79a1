#include "engine/app/SdlImageTextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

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
    // Most pictures decode as RGBA already; only the others are converted (a second copy, for the moment
    // of the upload).
    Surface converted;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return false;
        decoded.reset();
    }
    const SDL_Surface& rgba = converted ? *converted : *decoded;
    // GL reads the rows with the surface's padding between them.
    const int rowPixels = rgba.pitch / rgba.format->BytesPerPixel;
    return GlTexture::upload(texture, static_cast<const std::uint8_t*>(rgba.pixels), rgba.w, rgba.h, rowPixels);
}

}  // namespace engine
