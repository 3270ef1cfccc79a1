/*
 * Converts a rectangle in node space and a pixel rectangle of a texture into four coloured
 * vertices. Positions go through the transform here, so the quad no longer depends on the node.
 */
#include "engine/render/QuadBuilder.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

RenderContext::Quad QuadBuilder::make(const Transform& transform, const Rect& local, const Texture* texture,
                                      const Rect& pixels, Color4B color, bool flippedX) {
    // Without a usable texture size the coordinates stay 0..1, which also avoids dividing by zero.
    // Otherwise pixels 32 to 64 of a texture 128 wide give u from 0.25 to 0.5.
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (texture && texture->getSize().width > 0.f && texture->getSize().height > 0.f) {
        const Size size = texture->getSize();
        u0 = pixels.minX() / size.width;
        u1 = pixels.maxX() / size.width;
        v0 = pixels.minY() / size.height;
        v1 = pixels.maxY() / size.height;
    }
    // Mirrors the picture only; the corners stay where they are.
    if (flippedX) std::swap(u0, u1);
    auto vertex = [&](float x, float y, float u, float v) {
        return RenderContext::Vertex{transform.apply(Vec2(x, y)), Vec2(u, v), color};
    };
    // v runs down from the picture's top row, so the quad's top edge takes v0.
    return {vertex(local.minX(), local.minY(), u0, v1), vertex(local.maxX(), local.minY(), u1, v1),
            vertex(local.minX(), local.maxY(), u0, v0), vertex(local.maxX(), local.maxY(), u1, v0)};
}

Color4B QuadBuilder::displayedColor(const Node& node) {
    const Color3B color = node.getDisplayedColor();
    return {color.r, color.g, color.b, node.getDisplayedOpacity()};
}

}  // namespace engine
