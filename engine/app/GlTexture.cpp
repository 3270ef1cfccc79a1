/*
 * Turns RGBA pixels into GL textures, each owned through the backend data of a Texture, and keeps
 * atlas page textures up to date. Both create functions end in upload(); an atlas texture starts
 * as bare storage and gets its pixels from uploadAtlasChanges(), which empties the page's pending
 * list into it.
 */
#include "engine/app/GlTexture.h"

#include <memory>
#include <vector>

#include "engine/app/GlContextLife.h"
#include "engine/app/GlHeaders.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::size_t kRgbaBytes = 4;
constexpr std::size_t kAlphaOffset = 3;
constexpr std::uint8_t kWhite = 255;
constexpr int kBlankStripRows = 64;
static_assert(GlyphAtlas::kPageSize % kBlankStripRows == 0, "the strips cover the page exactly");

}  // namespace

GlTexture::~GlTexture() {
    if (id != 0 && GlContextLife::alive()) glDeleteTextures(1, &id);
}

bool GlTexture::upload(Texture& texture, const std::uint8_t* rgba, int width, int height, int rowPixels) {
    auto gl = std::make_shared<GlTexture>();
    glGenTextures(1, &gl->id);
    if (gl->id == 0) return false;
    glBindTexture(GL_TEXTURE_2D, gl->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A row length of 0 means rows as long as the width, and the default rowPixels of 0 ends up
    // there too. A larger value makes GL skip the rest of each source row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == width ? 0 : rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Pixel store settings belong to the context, so a leftover row length would skew later
    // uploads such as the tightly packed glyphs.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    texture.setSize(Size(static_cast<float>(width), static_cast<float>(height)));
    texture.setBackendData(std::move(gl));
    return true;
}

Texture* GlTexture::create(std::string name, const std::uint8_t* rgba, int width, int height) {
    Texture* texture = Texture::create(std::move(name), {}, {});
    return upload(*texture, rgba, width, height) ? texture : nullptr;
}

Texture* GlTexture::createForAtlasPage(GlyphAtlas::Page& page) {
    // Storage only: the first upload blanks it.
    Texture* texture = create("glyph atlas", nullptr, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize);
    if (!texture) return nullptr;
    // The cast holds because create() has just stored a GlTexture there. Only the page's address
    // is kept.
    static_cast<GlTexture*>(texture->getBackendData().get())->atlasPage = &page;
    return texture;
}

void GlTexture::uploadAtlasChanges() {
    GlyphAtlas::Page& page = *atlasPage;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty optional differs from every generation, 0 included, so the first call blanks too.
    // Blanking comes before the glyph uploads, which it would otherwise wipe.
    if (uploadedGeneration != page.generation) {
        // White everywhere, so filtering at a glyph's edge never pulls in a dark fringe; a strip at a time.
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(GlyphAtlas::kPageSize) * kBlankStripRows * kRgbaBytes,
                                        kWhite);
        for (std::size_t at = kAlphaOffset; at < strip.size(); at += kRgbaBytes) strip[at] = 0;
        // 1024 rows take 16 strips, all sent from one 256 KiB buffer instead of a 4 MiB page.
        for (int top = 0; top < GlyphAtlas::kPageSize; top += kBlankStripRows) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, GlyphAtlas::kPageSize, kBlankStripRows, GL_RGBA, GL_UNSIGNED_BYTE,
                            strip.data());
        }
        uploadedGeneration = page.generation;
    }
    for (const GlyphAtlas::PendingGlyph& glyph : page.pending) {
        std::vector<std::uint8_t> rgba(glyph.coverage.size() * kRgbaBytes, kWhite);
        // One coverage byte per pixel goes to alpha: coverage[2] lands in byte 2 * 4 + 3 = 11.
        for (std::size_t i = 0; i < glyph.coverage.size(); ++i) rgba[i * kRgbaBytes + kAlphaOffset] = glyph.coverage[i];
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data());
    }
    page.pending.clear();
}

}  // namespace engine
