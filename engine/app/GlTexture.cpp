#include "engine/app/GlTexture.h"

#include <memory>

#include "engine/app/GlContextLife.h"
#include "engine/app/GlHeaders.h"
#include "engine/render/Texture.h"

namespace engine {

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
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == width ? 0 : rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
    Texture* texture = create("glyph atlas", page.pixels.data(), GlyphAtlas::kPageSize, GlyphAtlas::kPageSize);
    if (!texture) return nullptr;
    auto* gl = static_cast<GlTexture*>(texture->getBackendData().get());
    gl->atlasPage = &page;
    gl->uploadedGeneration = page.generation;
    page.dirtyTop = GlyphAtlas::kPageSize;
    page.dirtyBottom = 0;
    return texture;
}

}  // namespace engine
