/*
 * Turns a requested face and character into a FreeType face and glyph index, then measures or
 * rasterises that glyph. The public measuring and rendering methods all go through Impl, where
 * primary() picks the face and glyph() may move to the system face for a character the first one
 * lacks. Lookups, failed ones included, stay in maps as long as the library lives, with advances
 * cached per face beside them. create() starts FreeType and insists on a Regular system face
 * before it hands out a library.
 */
#include "engine/app/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/app/SystemFontLocator.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

constexpr const char* kTag = "FontLibrary";
// FT_Get_Char_Index answers 0 for a character the face does not map; glyph 0 is also the face's
// own missing-character picture.
constexpr FT_UInt kMissingGlyph = 0;

// A face and the bytes it reads from (FreeType reads memory faces lazily, so they live together).
struct OpenFace {
    FT_Face face = nullptr;
    std::string bytes;
};

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::map<FontWeight, FT_Face> systemFaces;
    std::map<std::string, std::unique_ptr<OpenFace>> resourceFaces;
    // Advance in ems, per face and character: layout asks for the same characters over and over.
    std::unordered_map<FT_Face, std::unordered_map<char32_t, float>> advances;

    ~Impl() {
        for (auto& [weight, face] : systemFaces) FT_Done_Face(face);
        // Members are destroyed after this body, so a resource's bytes are still there while its
        // face is being closed.
        for (auto& [key, open] : resourceFaces) {
            if (open->face) FT_Done_Face(open->face);
        }
        FT_Done_FreeType(library);
    }

    // The result is stored even when it is null, so a weight without a usable font is searched for
    // and logged once.
    FT_Face system(FontWeight weight) {
        if (auto known = systemFaces.find(weight); known != systemFaces.end()) return known->second;
        FT_Face face = nullptr;
        if (const auto file = SystemFontLocator::find(weight)) {
            if (FT_New_Face(library, file->path.c_str(), file->faceIndex, &face) != 0) {
                Log::error(kTag, "FreeType cannot open %s", file->path.c_str());
                face = nullptr;
            }
        }
        // Regular never takes this branch, so the recursion is at most one level deep.
        if (!face && weight != FontWeight::Regular) face = system(FontWeight::Regular);
        systemFaces.emplace(weight, face);
        return face;
    }

    // A face with no FT_Face when the file is missing or unusable, so the failure is logged once.
    std::unique_ptr<OpenFace> openResource(const std::string& name) {
        auto open = std::make_unique<OpenFace>();
        auto bytes = FileSystem::instance().readResource(name);
        if (!bytes) {
            // The desktop's designed fallback (the game ships no font files), so not a warning.
            Log::info(kTag, "font \"%s\" is not in the resources; the system font stands in", name.c_str());
            return open;
        }
        // The bytes reach their final place before FreeType sees the pointer, because
        // FT_New_Memory_Face keeps it without copying. OpenFace sits on the heap, so passing the
        // unique_ptr on does not move the string.
        open->bytes = std::move(*bytes);
        const auto* data = reinterpret_cast<const FT_Byte*>(open->bytes.data());
        if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(open->bytes.size()), 0, &open->face) != 0) {
            open->face = nullptr;
        } else if (!FT_IS_SCALABLE(open->face)) {
            // Bitmap-only faces are turned away because the measurements divide by units_per_EM,
            // which has meaning only for scalable ones. The exchange leaves null behind, so the
            // check below logs the case and the destructor does not close the face again.
            FT_Done_Face(std::exchange(open->face, nullptr));
        }
        if (!open->face)
            Log::warning(kTag, "\"%s\" is no font FreeType can scale; using the system font", name.c_str());
        return open;
    }

    // The face a label asked for, or the system face standing in for it.
    FT_Face primary(const FontFace& face) {
        if (face.file.empty()) return system(face.weight);
        auto known = resourceFaces.find(face.file);
        if (known == resourceFaces.end()) known = resourceFaces.emplace(face.file, openResource(face.file)).first;
        // A stored failure still honours the weight asked for, so one missing file can lead to
        // different system faces.
        return known->second->face ? known->second->face : system(face.weight);
    }

    // The face is null only when there is none at all. If neither face has the character, the
    // primary one comes back with index 0.
    std::pair<FT_Face, FT_UInt> glyph(const FontFace& face, char32_t character) {
        FT_Face chosen = primary(face);
        if (!chosen) return {nullptr, kMissingGlyph};
        FT_UInt index = FT_Get_Char_Index(chosen, character);
        if (index == kMissingGlyph) {
            // When the primary face is already the system face, a second lookup would give the
            // same answer.
            if (FT_Face fallback = system(face.weight); fallback && fallback != chosen) {
                if (const FT_UInt other = FT_Get_Char_Index(fallback, character); other != kMissingGlyph) {
                    return {fallback, other};
                }
            }
        }
        return {chosen, index};
    }
};

std::unique_ptr<FontLibrary> FontLibrary::create() {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        Log::error(kTag, "FreeType failed to start");
        return nullptr;
    }
    // Other weights fall back to Regular, so the library is refused without it. The face opened
    // here stays cached for later calls.
    if (!impl->system(FontWeight::Regular)) return nullptr;
    return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(impl)));
}

FontLibrary::FontLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontLibrary::~FontLibrary() = default;

float FontLibrary::advance(const FontFace& face, float size, char32_t character) {
    const auto [ftFace, index] = impl_->glyph(face, character);
    if (!ftFace) return 0.f;
    // Keyed by the face that supplied the glyph, not the one requested. Values are in ems, so one
    // entry serves every size: 1024 units in a 2048-unit font is 0.5, which gives 12 at size 24.
    auto& perCharacter = impl_->advances[ftFace];
    auto known = perCharacter.find(character);
    if (known == perCharacter.end()) {
        FT_Fixed units = 0;
        // FT_LOAD_NO_SCALE yields design units, so the pixel size render() last set on the face
        // has no influence.
        FT_Get_Advance(ftFace, index, FT_LOAD_NO_SCALE, &units);
        known = perCharacter.emplace(character, static_cast<float>(units) / ftFace->units_per_EM).first;
    }
    return known->second * size;
}

float FontLibrary::lineHeight(const FontFace& face, float size) {
    // Taken from the primary face even if some characters come from the fallback, so the height of
    // a line does not depend on its text. With no face, the size itself serves.
    FT_Face ftFace = impl_->primary(face);
    return ftFace ? size * static_cast<float>(ftFace->height) / ftFace->units_per_EM : size;
}

float FontLibrary::ascender(const FontFace& face, float size) {
    FT_Face ftFace = impl_->primary(face);
    return ftFace ? size * static_cast<float>(ftFace->ascender) / ftFace->units_per_EM : size;
}

std::optional<GlyphBitmap> FontLibrary::render(const FontFace& face, int pixelSize, char32_t character) {
    const auto [ftFace, index] = impl_->glyph(face, character);
    if (!ftFace || pixelSize <= 0) return std::nullopt;
    // The pixel size is state of the shared face, so it is set before each load; a width of 0
    // means the same as the height.
    if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(ftFace, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        return std::nullopt;
    }
    // The glyph slot belongs to the face and the next load overwrites it, so the pixels are copied
    // out before returning.
    const FT_Bitmap& bitmap = ftFace->glyph->bitmap;
    // The copy below relies on one byte per pixel, which only the gray mode gives.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
    GlyphBitmap image;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = ftFace->glyph->bitmap_left;
    image.top = ftFace->glyph->bitmap_top;
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row) {
        // Rows may be padded, so each is copied by itself: with width 5 and pitch 8 they are read
        // at 0, 8, 16 and written at 0, 5, 10.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + image.width,
                  image.coverage.begin() + static_cast<std::ptrdiff_t>(row) * image.width);
    }
    return image;
}

}  // namespace engine
