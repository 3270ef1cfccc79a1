/*
 * Gathers triangles in one vertex list and draws them together until something they share changes:
 * texture, shader, blend mode or clip. The submit methods only append, and flush() sends the list
 * to GL. startFrame() confines drawing to the damaged area, widened by what recent frames drew if
 * the back buffer is older than one frame, and endFrame() draws what is left. Viewport and content
 * area must be set before the first frame, and changing them discards the record of recent frames.
 */
#include "engine/app/GlRenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/app/GlHeaders.h"
#include "engine/app/GlProgram.h"
#include "engine/app/GlTexture.h"
#include "engine/app/PolygonTriangulator.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* kTag = "GlRenderContext";
constexpr const char* kDefaultVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
constexpr const char* kDefaultFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";
constexpr const char* kMvpUniform = "u_mvp";
constexpr const char* kTextureUniform = "u_texture";
constexpr int kMatrixSize = 16;
// Multiplying by white leaves the vertex colour as it is, so untextured shapes can use the same
// shader as pictures.
constexpr std::array<std::uint8_t, 4> kWhitePixel = {255, 255, 255, 255};
constexpr int kRgbaBytes = 4;
// A damaged area takes a pixel more on every side: a pixel whose centre a shape's edge only grazes
// belongs to it either way.
constexpr int kDamageMargin = 1;

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

// Premultiplied colours already contain their alpha, so their source factor is one. The return
// after the switch covers a value outside the enum.
BlendFactors blendFactors(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Premultiplied:
            return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Additive:
            return {GL_SRC_ALPHA, GL_ONE};
    }
    return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

Color4B toBytes(Color4F color) {
    const auto channel = [](float value) {
        // Clamping comes first because a value out of range would not fit a byte: 1.5 becomes 255,
        // and 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// What a ShaderProgram keeps in its backend data: the built program, or the failure that was logged.
struct ProgramSlot {
    // Null after a failed build; that the slot exists at all says a build was tried.
    std::unique_ptr<GlProgram> program;
};

}  // namespace

struct GlRenderContext::Impl {
    std::unique_ptr<GlProgram> defaultProgram;
    GLuint vertexBuffer = 0;
    RefPtr<Texture> white;
    // The waiting vertices are all drawn with this texture, shader and blend mode, so flush() must
    // run before any of them changes. Texture and shader are borrowed and have to live until that
    // flush. Null selects the white texture or the default program.
    const Texture* batchTexture = nullptr;
    const ShaderProgram* batchShader = nullptr;
    BlendMode blendMode = BlendMode::Alpha;
    std::array<float, kMatrixSize> mvp{};

    ~Impl() {
        if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    }

    // Builds a shader's program on first use and keeps it with the shader. A failure is kept as an
    // empty slot, so it is logged once and the default program draws in its place.
    GlProgram& program(const ShaderProgram* shader) {
        if (!shader) return *defaultProgram;
        auto* slot = static_cast<ProgramSlot*>(shader->getBackendData().get());
        if (!slot) {
            auto made = std::make_shared<ProgramSlot>();
            std::string error;
            made->program = GlProgram::build(shader->getVertexSource(), shader->getFragmentSource(), error);
            if (!made->program) Log::error(kTag, "shader \"%s\" failed: %s", shader->getName().c_str(), error.c_str());
            // Read before the move below leaves `made` empty.
            slot = made.get();
            const_cast<ShaderProgram*>(shader)->setBackendData(std::move(made));
        }
        return slot->program ? *slot->program : *defaultProgram;
    }

    // The GL name to bind; uploads what changed when the texture is a glyph atlas page.
    GLuint bind(const Texture* texture) {
        auto* gl = texture ? static_cast<GlTexture*>(texture->getBackendData().get()) : nullptr;
        // No texture, or one without a GL side, is drawn with the white pixel.
        if (!gl) gl = static_cast<GlTexture*>(white->getBackendData().get());
        glBindTexture(GL_TEXTURE_2D, gl->id);
        // This runs just before the draw, so glyphs added to the page while the batch was filling
        // are included.
        if (gl->atlasPage) gl->uploadAtlasChanges();
        return gl->id;
    }
};

std::unique_ptr<GlRenderContext> GlRenderContext::create() {
    const auto* version = glGetString(GL_SHADING_LANGUAGE_VERSION);
    if (!version) {
        Log::error(kTag, "the GL context has no shaders");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    std::string error;
    impl->defaultProgram = GlProgram::build(kDefaultVertexShader, kDefaultFragmentShader, error);
    if (!impl->defaultProgram) {
        Log::error(kTag, "default shader failed: %s", error.c_str());
        return nullptr;
    }
    glGenBuffers(1, &impl->vertexBuffer);
    impl->white = GlTexture::create("white", kWhitePixel.data(), 1, 1);
    if (impl->vertexBuffer == 0 || !impl->white) {
        Log::error(kTag, "cannot make GL buffers");
        return nullptr;
    }
    Log::info(kTag, "OpenGL %s, GLSL %s, %s", glGetString(GL_VERSION), version, glGetString(GL_RENDERER));
    return std::unique_ptr<GlRenderContext>(new GlRenderContext(std::move(impl)));
}

GlRenderContext::GlRenderContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderContext::~GlRenderContext() = default;

void GlRenderContext::setViewportPixels(int width, int height) {
    // The remembered areas are in pixels of the old layout. With the count at zero, a buffer more
    // than one frame old is drawn whole.
    if (width != viewportWidth_ || height != viewportHeight_) recentCount_ = 0;
    viewportWidth_ = width;
    viewportHeight_ = height;
    // Resets the content area to the full viewport, so a caller that wants bars calls
    // setContentArea() afterwards.
    setContentArea(0, 0, width, height);
}

void GlRenderContext::setContentArea(int x, int y, int width, int height) {
    if (x != areaX_ || y != areaY_ || width != areaWidth_ || height != areaHeight_) recentCount_ = 0;
    areaX_ = x;
    areaY_ = y;
    areaWidth_ = width;
    areaHeight_ = height;
}

// An empty rectangle counts as nothing; otherwise its corner would stretch the result. Uniting {0,
// 0, 10, 10} with {20, 5, 5, 5} gives {0, 0, 25, 10}.
GlRenderContext::PixelRect GlRenderContext::PixelRect::united(const PixelRect& o) const {
    if (o.width <= 0 || o.height <= 0) return *this;
    if (width <= 0 || height <= 0) return o;
    const int left = std::min(x, o.x), bottom = std::min(y, o.y);
    const int right = std::max(x + width, o.x + o.width), top = std::max(y + height, o.y + o.height);
    return {left, bottom, right - left, top - bottom};
}

// Rectangles that do not meet give a width or height of zero, not a negative one, which glScissor
// would reject.
GlRenderContext::PixelRect GlRenderContext::PixelRect::intersected(const PixelRect& o) const {
    const int left = std::max(x, o.x), bottom = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width), top = std::min(y + height, o.y + o.height);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// Rounds outward, so partly covered pixels are included. The scale comes from the width and serves
// both axes. With 640 pixels for 320 points and the area at 0, x from 10.2 to 20.3 becomes 20 to
// 41, and a margin of 1 makes it 19 to 42.
GlRenderContext::PixelRect GlRenderContext::toPixels(const Rect& world, int margin) const {
    const float scale = visibleSize_.width > 0.f ? static_cast<float>(areaWidth_) / visibleSize_.width : 1.f;
    const int x = areaX_ + static_cast<int>(std::floor(world.minX() * scale)) - margin;
    const int y = areaY_ + static_cast<int>(std::floor(world.minY() * scale)) - margin;
    const int right = areaX_ + static_cast<int>(std::ceil(world.maxX() * scale)) + margin;
    const int top = areaY_ + static_cast<int>(std::ceil(world.maxY() * scale)) + margin;
    return {x, y, std::max(0, right - x), std::max(0, top - y)};
}

GlRenderContext::PixelRect GlRenderContext::frameAreaFor(const std::optional<Rect>& damage) const {
    const PixelRect whole{0, 0, viewportWidth_, viewportHeight_};
    // The buffer holds the frame `bufferAge_` frames back: what the frames since drew is missing from it.
    if (!damage || bufferAge_ < 1 || bufferAge_ - 1 > recentCount_) return whole;
    PixelRect area = toPixels(*damage, kDamageMargin).intersected(whole);
    // Age 1 adds nothing to this frame's damage. Age 3 adds entries 0 and 1, the two frames drawn
    // since the buffer was last used.
    for (int i = 0; i < bufferAge_ - 1; ++i) area = area.united(recentAreas_[static_cast<std::size_t>(i)]);
    return area;
}

void GlRenderContext::startFrame(Size visibleSize, Color4F clearColor, const std::optional<Rect>& damage) {
    visibleSize_ = visibleSize;
    drawCalls_ = 0;
    vertices_.clear();
    impl_->batchTexture = nullptr;
    impl_->batchShader = nullptr;
    impl_->blendMode = BlendMode::Alpha;
    // Needs visibleSize_ from above for the conversion to pixels, and must precede the shift
    // below, while entry 0 is still the previous frame.
    frameArea_ = frameAreaFor(damage);
    // Moves each area one place back and drops the oldest. Copying from the end keeps the
    // overlapping ranges from overwriting entries not yet moved.
    std::copy_backward(recentAreas_.begin(), recentAreas_.end() - 1, recentAreas_.end());
    recentAreas_[0] = frameArea_;
    recentCount_ = std::min(recentCount_ + 1, kRememberedFrames);
    // Design points (origin lower left) to clip space, column-major.
    impl_->mvp = {2.f / visibleSize.width, 0, 0, 0, 0, 2.f / visibleSize.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Set directly, because setBlendMode() makes no GL call when the mode equals the one just
    // stored.
    const BlendFactors factors = blendFactors(impl_->blendMode);
    glBlendFunc(factors.source, factors.destination);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // The whole drawable, bars included (or the frame's area of it), then the scene's own area.
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    // glClear obeys the scissor but not the viewport, so the scissor has to be in place first, or
    // pixels kept from earlier frames would be wiped.
    applyClip();
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(areaX_, areaY_, areaWidth_, areaHeight_);
}

void GlRenderContext::endFrame() {
    flush();
    // The scissor outlives the frame as GL state and would cut off later drawing or clearing.
    glDisable(GL_SCISSOR_TEST);
}

// To be called before appending, so that vertices gathered under the old texture are drawn with
// it.
void GlRenderContext::use(const Texture* texture) {
    if (texture != impl_->batchTexture) {
        flush();
        impl_->batchTexture = texture;
    }
}

void GlRenderContext::submitQuad(const Texture* texture, const Quad& quad) {
    use(texture);
    // Two triangles that share the diagonal from bottomRight to topLeft.
    vertices_.insert(vertices_.end(),
                     {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topLeft, quad.bottomRight, quad.topRight});
}

void GlRenderContext::submitTriangles(const Texture* texture, std::span<const Vertex> vertices) {
    use(texture);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void GlRenderContext::submitPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
    use(nullptr);
    const Color4B fillBytes = toBytes(fill);
    // Tested after rounding to bytes, so a fill too faint to show costs no triangulation.
    if (fillBytes.a != 0) {
        for (const std::size_t index : PolygonTriangulator::triangulate(points)) {
            vertices_.push_back({points[index], {}, fillBytes});
        }
    }
    if (borderWidth > 0.f && points.size() > 1) {
        const Color4B borderBytes = toBytes(border);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The remainder closes the outline: four points give the edges 0-1, 1-2, 2-3 and 3-0.
            appendLine(points[i], points[(i + 1) % points.size()], borderWidth, borderBytes);
        }
    }
}

void GlRenderContext::submitLines(std::span<const Vec2> points, float width, Color4F color) {
    use(nullptr);
    const Color4B bytes = toBytes(color);
    // Starting at 1 leaves the line open and draws nothing for fewer than two points.
    for (std::size_t i = 1; i < points.size(); ++i) appendLine(points[i - 1], points[i], width, bytes);
}

void GlRenderContext::appendLine(Vec2 from, Vec2 to, float width, Color4B color) {
    const Vec2 along = to - from;
    const float length = along.length();
    // Repeated points add nothing, and the division below never sees a zero length.
    if (length == 0.f) return;
    // A perpendicular half the width long. From (0, 0) to (10, 0) at width 4 it is (0, 10) * 0.2 =
    // (0, 2), so the strip runs from y -2 to 2.
    const Vec2 side = Vec2(-along.y, along.x) * (width / 2.f / length);
    const Vertex a{from - side, {}, color}, b{from + side, {}, color}, c{to - side, {}, color}, d{to + side, {}, color};
    vertices_.insert(vertices_.end(), {a, c, b, b, c, d});
}

void GlRenderContext::setShader(const ShaderProgram* program) {
    if (program == impl_->batchShader) return;
    // Comes before the assignment because flush() reads batchShader, and the waiting vertices
    // belong to the old one.
    flush();
    impl_->batchShader = program;
}

void GlRenderContext::setBlendMode(BlendMode mode) {
    if (mode == impl_->blendMode) return;
    flush();
    impl_->blendMode = mode;
    const BlendFactors factors = blendFactors(mode);
    glBlendFunc(factors.source, factors.destination);
}

void GlRenderContext::clipChanged() {
    // The GL scissor still has the old clip here, which is the one the waiting vertices were
    // submitted under.
    flush();
    applyClip();
}

void GlRenderContext::applyClip() {
    // Every clip is cut down to the frame's area, so neither the clear nor any draw reaches pixels
    // outside it.
    PixelRect scissor = frameArea_;
    if (const Rect* current = clip()) scissor = scissor.intersected(toPixels(*current, 0));
    const bool whole =
        scissor.x == 0 && scissor.y == 0 && scissor.width == viewportWidth_ && scissor.height == viewportHeight_;
    if (whole && !clip()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

void GlRenderContext::flush() {
    // Changes of state with nothing waiting therefore cost no draw call.
    if (vertices_.empty()) return;
    GlProgram& program = impl_->program(impl_->batchShader);
    // glUniform calls act on the program in use, so this must precede them.
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniformLocation(kMvpUniform), 1, GL_FALSE, impl_->mvp.data());
    glUniform1i(program.uniformLocation(kTextureUniform), 0);
    if (impl_->batchShader) {
        // Read at draw time: the whole batch gets the values the shader holds now, not those it
        // held when each shape was submitted.
        for (const auto& [name, value] : impl_->batchShader->getFloatUniforms()) {
            glUniform1f(program.uniformLocation(name), value);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    impl_->bind(impl_->batchTexture);

    // The attribute offsets below count from the start of the buffer bound here.
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(GlProgram::kTexCoord);
    glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(GlProgram::kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::kColor, kRgbaBytes, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Waiting vertices are not drawn here, so this is for use after endFrame().
std::vector<std::uint8_t> GlRenderContext::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(viewportWidth_) * kRgbaBytes;
    std::vector<std::uint8_t> bottomUp(rowBytes * viewportHeight_);
    // The vector has no padding between rows, and this makes GL write them the same way.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewportWidth_, viewportHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL delivers the bottom row first: at height 3, rows 0, 1, 2 go to places 2, 1, 0.
    for (int row = 0; row < viewportHeight_; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>((viewportHeight_ - 1 - row) * rowBytes));
    }
    return topDown;
}

}  // namespace engine
