// png_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that size that shows something, that is
// whose pixels are not (nearly) all one colour. Used by the screenshot smoke test.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr int kArguments = 4;
// A drawn frame has many colours and most of it differs from the clear colour in the corner.
constexpr std::size_t kMinColours = 32;
constexpr double kMinChangedShare = 0.2;

int fail(const std::string& message) {
    std::fprintf(stderr, "png_check: %s\n", message.c_str());
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != kArguments) return fail("usage: png_check FILE WIDTH HEIGHT");
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) return fail(std::string("cannot read ") + argv[1] + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail("cannot convert the picture");
    if (rgba->w != width || rgba->h != height) {
        const std::string got = std::to_string(rgba->w) + "x" + std::to_string(rgba->h);
        SDL_FreeSurface(rgba);
        return fail("size is " + got + ", expected " + argv[2] + "x" + argv[3]);
    }
    std::set<std::uint32_t> colours;
    std::size_t changed = 0;
    const auto pixel = [rgba](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                       y * rgba->pitch + x * 4);
    };
    const std::uint32_t corner = pixel(0, 0);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint32_t value = pixel(x, y);
            colours.insert(value);
            changed += value != corner;
        }
    }
    SDL_FreeSurface(rgba);
    const double share = static_cast<double>(changed) / (static_cast<double>(width) * height);
    if (colours.size() < kMinColours || share < kMinChangedShare) {
        return fail("the frame is blank (" + std::to_string(colours.size()) + " colours, " +
                    std::to_string(static_cast<int>(share * 100)) + "% differs from the corner)");
    }
    std::printf("png_check: %s is %dx%d with %zu colours\n", argv[1], width, height, colours.size());
    return EXIT_SUCCESS;
}
