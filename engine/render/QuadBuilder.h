#pragma once
// Builds the quads that sprites, labels, bars and particles hand to the RenderContext: a rectangle of
// the node's space mapped through its world transform, with the texture coordinates of a rectangle of
// a texture (pixels, y down) and one colour.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/RenderContext.h"

namespace engine {

class Node;
class Texture;

class QuadBuilder {
public:
    [[nodiscard]] static RenderContext::Quad make(const Transform& transform, const Rect& local, const Texture* texture,
                                                  const Rect& pixels, Color4B color, bool flippedX = false);
    // The colour a node draws in: its displayed colour and opacity.
    [[nodiscard]] static Color4B displayedColor(const Node& node);
};

}  // namespace engine
