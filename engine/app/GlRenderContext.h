#pragma once
// The OpenGL backend of RenderContext (the OpenGL 2.1 / OpenGL ES 2 subset): every draw becomes
// textured triangles in one vertex buffer, flushed when the texture, program, blend mode or clip
// changes, so a screen of sprites and text costs a few draw calls. Polygons and lines use a white
// texture. Needs a current GL context for its whole life; the runner that made the context owns it.
//
// Shader programs from res/ are GLSL 1.00/1.20 and see the engine's names: attributes `a_position`
// (vec2, design points), `a_texCoord` (vec2) and `a_color` (vec4); uniforms `u_mvp` (mat4, design
// points to clip space), `u_texture` (sampler2D) and each float uniform the program object holds.
// A program that fails to compile logs its error once and draws with the default program.
//
// A frame with a damaged area is scissored to it: cleared and drawn there only, the rest of the buffer
// keeps the pixels of the frames before. The buffer may be older than the last frame (a swap chain of
// two or three), so the area grows by what the frames since then drew; a buffer of unknown age, a
// resized drawable or a change of viewport gets the whole frame.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/RenderContext.h"

namespace engine {

class GlRenderContext final : public RenderContext {
public:
    // Null (and a log line) when the context lacks what the backend needs (shaders, buffers).
    [[nodiscard]] static std::unique_ptr<GlRenderContext> create();
    ~GlRenderContext() override;
    GlRenderContext(const GlRenderContext&) = delete;
    GlRenderContext& operator=(const GlRenderContext&) = delete;

    // Pixels of the drawable area; beginFrame maps the visible design area onto all of them, or onto
    // the content area when one is set (letterboxing: the rest shows the clear colour).
    void setViewportPixels(int width, int height);
    void setContentArea(int x, int y, int width, int height);

    // How many frames old the pixels of the buffer that the next frame draws into are: 1 for the last
    // frame's, 0 when unknown (the frame is then drawn whole). The runner asks the window system.
    void setBufferAge(int age) { bufferAge_ = age; }

    void endFrame() override;
    void setShader(const ShaderProgram* program) override;
    void setBlendMode(BlendMode mode) override;
    // The batch still open counts: it is one draw call when it is flushed.
    [[nodiscard]] std::size_t drawCallCount() const override { return drawCalls_ + (vertices_.empty() ? 0 : 1); }

    // The last frame's pixels, RGBA, top row first (call after endFrame, before the buffers swap).
    [[nodiscard]] std::vector<std::uint8_t> readPixels() const;
    [[nodiscard]] int pixelWidth() const { return viewportWidth_; }
    [[nodiscard]] int pixelHeight() const { return viewportHeight_; }
    // A rectangle of the drawable in pixels, GL's way (origin lower left).
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        [[nodiscard]] PixelRect united(const PixelRect& o) const;
        [[nodiscard]] PixelRect intersected(const PixelRect& o) const;
        [[nodiscard]] long long area() const { return static_cast<long long>(width) * height; }
    };
    // What the last frame cleared and drew: the whole drawable, or the damaged area.
    [[nodiscard]] const PixelRect& lastFrameArea() const { return frameArea_; }

protected:
    void startFrame(Size visibleSize, Color4F clearColor, const std::optional<Rect>& damage) override;
    void submitQuad(const Texture* texture, const Quad& quad) override;
    void submitTriangles(const Texture* texture, std::span<const Vertex> vertices) override;
    void submitPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) override;
    void submitLines(std::span<const Vec2> points, float width, Color4F color) override;
    void clipChanged() override;

private:
    // The frames whose drawn areas are remembered, for buffers older than the last frame.
    static constexpr int kRememberedFrames = 3;

    struct Impl;
    explicit GlRenderContext(std::unique_ptr<Impl> impl);

    void flush();
    void use(const Texture* texture);
    void appendLine(Vec2 from, Vec2 to, float width, Color4B color);
    void applyClip();
    [[nodiscard]] PixelRect toPixels(const Rect& world, int margin) const;
    // The area this frame must draw: the damage, and what the buffer missed of the frames since it was shown.
    [[nodiscard]] PixelRect frameAreaFor(const std::optional<Rect>& damage) const;

    std::unique_ptr<Impl> impl_;
    std::vector<Vertex> vertices_;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    int areaX_ = 0;
    int areaY_ = 0;
    int areaWidth_ = 0;
    int areaHeight_ = 0;
    Size visibleSize_;
    std::size_t drawCalls_ = 0;
    int bufferAge_ = 0;
    PixelRect frameArea_;
    // The areas of the last frames, the latest first (the whole drawable after a full frame).
    std::array<PixelRect, kRememberedFrames> recentAreas_{};
    int recentCount_ = 0;
};

}  // namespace engine
