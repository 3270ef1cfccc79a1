#pragma once
// The narrow drawing interface that nodes call from draw(). Coordinates are world design points (y up);
// the backend maps them to pixels. Two backends implement it: the null one (headless: counts draw calls,
// keeps nothing) and the GL one. Textures and shader programs are opaque here: `engine::Texture` and
// `engine::ShaderProgram` are defined by engine/render, and only backends look inside them.
// A context is owned by the runner; nodes borrow it for the length of one draw. The base keeps the clip
// stack and the bounds of what is drawn (so a frame can redraw only the area that changed); the
// backends do the drawing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

    // The frame's visible area in design points. Without a damaged area the frame is drawn whole over
    // the clear colour; with one, only that area (world design points) is cleared and drawn, over the
    // pixels kept from before, by a backend that can (the others draw the whole frame).
    void beginFrame(Size visibleSize, Color4F clearColor, std::optional<Rect> damage = std::nullopt);
    virtual void endFrame() = 0;

    // A null texture draws the quad in its vertex colours.
    void drawQuad(const Texture* texture, const Quad& quad);
    // Triangles, three vertices each.
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices);
    // A convex or concave simple polygon, filled, with an outline of `borderWidth` points (0: none).
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border);
    // A polyline through the points.
    void drawLines(std::span<const Vec2> points, float width, Color4F color);

    // The program for the following draws (null: the default textured program). Its float uniforms
    // are read from the program object at draw time.
    virtual void setShader(const ShaderProgram* program) = 0;
    virtual void setBlendMode(BlendMode mode) = 0;

    // Clip rectangles in world design points nest: each push intersects with the current one.
    void pushClip(const Rect& worldRect);
    void popClip();
    [[nodiscard]] std::size_t clipDepth() const { return clips_.size(); }

    // Backend draw calls issued since beginFrame (batched quads count once per batch).
    [[nodiscard]] virtual std::size_t drawCallCount() const = 0;

    // --- what was drawn where, for drawing only what changed (see Director) ---
    // Counts the frames begun; 0 for a context that only measures (nothing is recorded on the nodes).
    [[nodiscard]] std::uint64_t frameNumber() const { return frameNumber_; }
    // The world rectangle that the draws since the last take cover (within the clip), and a fresh start.
    [[nodiscard]] Rect takeDrawnBounds() { return std::exchange(drawnBounds_, Rect()); }
    void addDrawnBounds(const Rect& bounds) { drawnBounds_ = drawnBounds_.united(bounds); }

protected:
    // Measuring contexts pass false: they count no frames.
    explicit RenderContext(bool countsFrames = true) : countsFrames_(countsFrames) {}

    virtual void startFrame(Size visibleSize, Color4F clearColor, const std::optional<Rect>& damage) = 0;
    virtual void submitQuad(const Texture* texture, const Quad& quad) = 0;
    virtual void submitTriangles(const Texture* texture, std::span<const Vertex> vertices) = 0;
    virtual void submitPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) = 0;
    virtual void submitLines(std::span<const Vec2> points, float width, Color4F color) = 0;
    // The clip changed (pushed or popped); clip() is the one in force now.
    virtual void clipChanged() = 0;
    // The clip in force, or none.
    [[nodiscard]] const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

private:
    void noteDrawn(const Rect& covered);

    bool countsFrames_;
    std::uint64_t frameNumber_ = 0;
    Rect drawnBounds_;
    std::vector<Rect> clips_;
};

}  // namespace engine
