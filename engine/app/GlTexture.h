#pragma once
// What the GL backend keeps in a Texture's backend data: the GL name of the uploaded pixels and, for
// glyph atlas pages, the page whose waiting glyphs must be uploaded before the next draw. Deleting the
// GL texture is skipped once the context is gone (see GlContextLife). Main thread, current context.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/GlyphAtlas.h"

namespace engine {

class Texture;

struct GlTexture {
    unsigned id = 0;
    GlyphAtlas::Page* atlasPage = nullptr;
    // The page generation the texture shows; none before its first upload.
    std::optional<unsigned> uploadedGeneration;

    GlTexture() = default;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    // Uploads RGBA pixels (top row first, rows `rowPixels` apart, by default the width) into a new GL
    // texture and puts it into `texture`. GL keeps the only copy: the caller frees its pixels after.
    static bool upload(Texture& texture, const std::uint8_t* rgba, int width, int height, int rowPixels = 0);
    // A new autoreleased texture holding the pixels; null when GL cannot make one.
    static Texture* create(std::string name, const std::uint8_t* rgba, int width, int height);
    // A texture that shows an atlas page; uploadAtlasChanges() brings it up to date.
    static Texture* createForAtlasPage(GlyphAtlas::Page& page);
    // With this texture bound: blanks it when its page started over, then uploads the waiting glyphs.
    void uploadAtlasChanges();
};

}  // namespace engine
