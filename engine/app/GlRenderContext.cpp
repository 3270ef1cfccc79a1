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
constexpr std::array<std::uint8_t, 4> kWhitePixel = {255, 255, 255, 255};
constexpr int kRgbaBytes = 4;

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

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
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// What a ShaderProgram keeps in its backend data: the built program, or the failure that was logged.
struct ProgramSlot {
    std::unique_ptr<GlProgram> program;
};

}  // namespace

struct GlRenderContext::Impl {
    std::unique_ptr<GlProgram> defaultProgram;
    GLuint vertexBuffer = 0;
    RefPtr<Texture> white;
    const Texture* batchTexture = nullptr;
    const ShaderProgram* batchShader = nullptr;
    BlendMode blendMode = BlendMode::Alpha;
    std::array<float, kMatrixSize> mvp{};

    ~Impl() {
        if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    }

    GlProgram& program(const ShaderProgram* shader) {
        if (!shader) return *defaultProgram;
        auto* slot = static_cast<ProgramSlot*>(shader->getBackendData().get());
        if (!slot) {
            auto made = std::make_shared<ProgramSlot>();
            std::string error;
            made->program = GlProgram::build(shader->getVertexSource(), shader->getFragmentSource(), error);
            if (!made->program) Log::error(kTag, "shader \"%s\" failed: %s", shader->getName().c_str(), error.c_str());
            slot = made.get();
            const_cast<ShaderProgram*>(shader)->setBackendData(std::move(made));
        }
        return slot->program ? *slot->program : *defaultProgram;
    }

    // The GL name to bind; uploads what changed when the texture is a glyph atlas page.
    GLuint bind(const Texture* texture) {
        auto* gl = texture ? static_cast<GlTexture*>(texture->getBackendData().get()) : nullptr;
        if (!gl) gl = static_cast<GlTexture*>(white->getBackendData().get());
        glBindTexture(GL_TEXTURE_2D, gl->id);
        if (GlyphAtlas::Page* page = gl->atlasPage) {
            const bool fresh = gl->uploadedGeneration != page->generation;
            const int top = fresh ? 0 : page->dirtyTop;
            const int bottom = fresh ? GlyphAtlas::kPageSize : page->dirtyBottom;
            if (top < bottom) {
                const auto offset = static_cast<std::size_t>(top) * GlyphAtlas::kPageSize * GlyphAtlas::kBytesPerPixel;
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, GlyphAtlas::kPageSize, bottom - top, GL_RGBA,
                                GL_UNSIGNED_BYTE, page->pixels.data() + offset);
            }
            gl->uploadedGeneration = page->generation;
            page->dirtyTop = GlyphAtlas::kPageSize;
            page->dirtyBottom = 0;
        }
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
    viewportWidth_ = width;
    viewportHeight_ = height;
    setContentArea(0, 0, width, height);
}

void GlRenderContext::setContentArea(int x, int y, int width, int height) {
    areaX_ = x;
    areaY_ = y;
    areaWidth_ = width;
    areaHeight_ = height;
}

void GlRenderContext::beginFrame(Size visibleSize, Color4F clearColor) {
    visibleSize_ = visibleSize;
    drawCalls_ = 0;
    vertices_.clear();
    clips_.clear();
    impl_->batchTexture = nullptr;
    impl_->batchShader = nullptr;
    impl_->blendMode = BlendMode::Alpha;
    // Design points (origin lower left) to clip space, column-major.
    impl_->mvp = {2.f / visibleSize.width, 0, 0, 0, 0, 2.f / visibleSize.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const BlendFactors factors = blendFactors(impl_->blendMode);
    glBlendFunc(factors.source, factors.destination);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // The whole drawable, bars included, then the scene's own area.
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(areaX_, areaY_, areaWidth_, areaHeight_);
}

void GlRenderContext::endFrame() {
    flush();
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderContext::use(const Texture* texture) {
    if (texture != impl_->batchTexture) {
        flush();
        impl_->batchTexture = texture;
    }
}

void GlRenderContext::drawQuad(const Texture* texture, const Quad& quad) {
    use(texture);
    vertices_.insert(vertices_.end(),
                     {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topLeft, quad.bottomRight, quad.topRight});
}

void GlRenderContext::drawTriangles(const Texture* texture, std::span<const Vertex> vertices) {
    use(texture);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void GlRenderContext::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
    use(nullptr);
    const Color4B fillBytes = toBytes(fill);
    if (fillBytes.a != 0) {
        for (const std::size_t index : PolygonTriangulator::triangulate(points)) {
            vertices_.push_back({points[index], {}, fillBytes});
        }
    }
    if (borderWidth > 0.f && points.size() > 1) {
        const Color4B borderBytes = toBytes(border);
        for (std::size_t i = 0; i < points.size(); ++i) {
            appendLine(points[i], points[(i + 1) % points.size()], borderWidth, borderBytes);
        }
    }
}

void GlRenderContext::drawLines(std::span<const Vec2> points, float width, Color4F color) {
    use(nullptr);
    const Color4B bytes = toBytes(color);
    for (std::size_t i = 1; i < points.size(); ++i) appendLine(points[i - 1], points[i], width, bytes);
}

void GlRenderContext::appendLine(Vec2 from, Vec2 to, float width, Color4B color) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length == 0.f) return;
    const Vec2 side = Vec2(-along.y, along.x) * (width / 2.f / length);
    const Vertex a{from - side, {}, color}, b{from + side, {}, color}, c{to - side, {}, color}, d{to + side, {}, color};
    vertices_.insert(vertices_.end(), {a, c, b, b, c, d});
}

void GlRenderContext::setShader(const ShaderProgram* program) {
    if (program == impl_->batchShader) return;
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

void GlRenderContext::pushClip(const Rect& worldRect) {
    flush();
    Rect clip = worldRect;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float minX = std::max(outer.minX(), clip.minX()), minY = std::max(outer.minY(), clip.minY());
        const float maxX = std::min(outer.maxX(), clip.maxX()), maxY = std::min(outer.maxY(), clip.maxY());
        clip = Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
    }
    clips_.push_back(clip);
    applyClip();
}

void GlRenderContext::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void GlRenderContext::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const float scale = visibleSize_.width > 0.f ? static_cast<float>(areaWidth_) / visibleSize_.width : 1.f;
    const Rect& clip = clips_.back();
    const auto x = areaX_ + static_cast<GLint>(std::floor(clip.minX() * scale));
    const auto y = areaY_ + static_cast<GLint>(std::floor(clip.minY() * scale));
    const auto right = areaX_ + static_cast<GLint>(std::ceil(clip.maxX() * scale));
    const auto top = areaY_ + static_cast<GLint>(std::ceil(clip.maxY() * scale));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, std::max(0, right - x), std::max(0, top - y));
}

void GlRenderContext::flush() {
    if (vertices_.empty()) return;
    GlProgram& program = impl_->program(impl_->batchShader);
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniformLocation(kMvpUniform), 1, GL_FALSE, impl_->mvp.data());
    glUniform1i(program.uniformLocation(kTextureUniform), 0);
    if (impl_->batchShader) {
        for (const auto& [name, value] : impl_->batchShader->getFloatUniforms()) {
            glUniform1f(program.uniformLocation(name), value);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    impl_->bind(impl_->batchTexture);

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
    glVertexAttribPointer(GlProgram::kColor, kRgbaBytes, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

std::vector<std::uint8_t> GlRenderContext::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(viewportWidth_) * kRgbaBytes;
    std::vector<std::uint8_t> bottomUp(rowBytes * viewportHeight_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewportWidth_, viewportHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < viewportHeight_; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>((viewportHeight_ - 1 - row) * rowBytes));
    }
    return topDown;
}

}  // namespace engine
