/*
 * Turns a stored picture reference into something drawable, either a frame looked up in the sprite
 * sheet cache or a frame made around a cached texture.
 */
#include "engine/render/Picture.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* Picture::resolve() const {
    if (name.empty()) return nullptr;
    if (source == Source::Frame) return SpriteFrameCache::instance().frame(name);
    Texture* texture = TextureCache::instance().texture(name);
    if (!texture) return nullptr;
    // Made afresh on each call, so resolving one file twice gives two different pointers.
    return SpriteFrame::create(name, texture, Rect(Vec2(), texture->getSize()));
}

}  // namespace engine
