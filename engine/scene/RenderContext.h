#pragma once
// The narrow drawing interface that nodes call from draw(). Coordinates are world design points (y up);
// the backend maps them to pixels. Two backends implement it: the null one (headless: counts draw calls,
// keeps nothing) and the GL one. Textures and shader programs are opaque here: `engine::Texture` and
// `engine::ShaderProgram` are defined by engine/render, and only backends look inside them.
// A context is owned by the runner; nodes borrow it for the length of one draw.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;
class ShaderProgram;

enum class BlendMode {
    Alpha,          // straight alpha: src * a + dst * (1 - a)
    Premultiplied,  // src + dst * (1 - a)
    Additive,       // src * a + dst
};

class RenderContext {
public:
    struct Vertex {
        Vec2 position;  // world design points
        Vec2 uv;        // 0..1 across the texture, v down from the top row
        Color4B color;
    };
    // One textured rectangle (possibly rotated or skewed) as its four corners.
    struct Quad {
        Vertex bottomLeft, bottomRight, topLeft, topRight;
    };

    virtual ~RenderContext() = default;

    // The frame's visible area in design points; clears to the colour.
    virtual void beginFrame(Size visibleSize, Color4F clearColor) = 0;
    virtual void endFrame() = 0;

    // A null texture draws the quad in its vertex colours.
    virtual void drawQuad(const Texture* texture, const Quad& quad) = 0;
    // Triangles, three vertices each.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices) = 0;
    // A convex or concave simple polygon, filled, with an outline of `borderWidth` points (0: none).
    virtual void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) = 0;
    // A polyline through the points.
    virtual void drawLines(std::span<const Vec2> points, float width, Color4F color) = 0;

    // The program for the following draws (null: the default textured program). Its float uniforms
    // are read from the program object at draw time.
    virtual void setShader(const ShaderProgram* program) = 0;
    virtual void setBlendMode(BlendMode mode) = 0;

    // Clip rectangles in world design points nest: each push intersects with the current one.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // Backend draw calls issued since beginFrame (batched quads count once per batch).
    [[nodiscard]] virtual std::size_t drawCallCount() const = 0;
};

}  // namespace engine
