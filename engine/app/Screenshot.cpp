/*
 * Wraps the caller's pixel buffer in an SDL surface without copying it and has SDL_image encode it
 * as a PNG; the sizes are checked first, because the surface trusts width, height and pitch when
 * it reads the buffer.
 */
#include "engine/app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Screenshot";
constexpr int kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;

}  // namespace

bool Screenshot::writePng(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    // Widening the first factor keeps the product out of int. A 2 by 3 frame must bring exactly 24
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kBytesPerPixel) {
        Log::error(kTag, "no frame to write to %s", file.c_str());
        return false;
    }
    // SDL only reads the pixels, but its surface API takes them as mutable.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, kBitsPerPixel,
                                           width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error(kTag, "cannot wrap the frame: %s", SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!written) Log::error(kTag, "cannot write %s: %s", file.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace engine
