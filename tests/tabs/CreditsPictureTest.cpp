// The credits picture of my page, as shipped: not a blank panel but the credits themselves, dark
// letters spread over the panel from the title down to the closing hint.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/PropertyList.h"
#include "tests/SourceRoot.h"

namespace {

constexpr const char* kSheet = "res/image_plists/mypage.plist";
constexpr const char* kFrame = "dialog_mypage.png";
// Letters are darker than this on every channel; the panel's paper is near white.
constexpr int kInkLevel = 160;
// The panel's own border lies within this many pixels of its edge.
constexpr int kBorder = 16;
// Bands across the panel, each of which must hold letters.
constexpr int kBands = 6;
constexpr int kMinInkPerBand = 50;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

TEST(CreditsPictureTest, HoldsLettersFromTopToBottom) {
    const auto root = testsupport::sourceRoot();
    const engine::DataMap sheet = engine::plist::readFile(root / kSheet);
    const engine::DataValue& rect = sheet.get("frames").get(kFrame).get("rect");
    ASSERT_EQ(rect.asList().size(), 4u) << kFrame << " is not in " << kSheet;
    const int left = rect.at(0).asInt();
    const int top = rect.at(1).asInt();
    const int width = rect.at(2).asInt();
    const int height = rect.at(3).asInt();

    const std::string png = (root / "res/image_plists" / sheet.get("texture").asString()).string();
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(png.c_str()));
    ASSERT_NE(loaded, nullptr) << png;
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(pixels, nullptr);

    int inkPerBand[kBands] = {};
    const auto* bytes = static_cast<const Uint8*>(pixels->pixels);
    for (int y = kBorder; y < height - kBorder; ++y) {
        for (int x = kBorder; x < width - kBorder; ++x) {
            const Uint8* p = bytes + (top + y) * pixels->pitch + (left + x) * 4;
            if (p[3] > 0 && p[0] < kInkLevel && p[1] < kInkLevel && p[2] < kInkLevel) {
                ++inkPerBand[(y - kBorder) * kBands / (height - 2 * kBorder)];
            }
        }
    }
    for (int band = 0; band < kBands; ++band) EXPECT_GE(inkPerBand[band], kMinInkPerBand) << "band " << band;
}

}  // namespace
