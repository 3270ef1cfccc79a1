#include "engine/render/NullRenderBackend.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

void NullRenderBackend::beginFrame(Size visibleSize, Color4F) {
    visibleSize_ = visibleSize;
    drawCalls_ = 0;
    quads_ = 0;
    polygons_ = 0;
    batchOpen_ = false;
    clips_.clear();
}

void NullRenderBackend::countDraw(bool batchable, const Texture* texture) {
    if (batchable && batchOpen_ && texture == batchTexture_) return;
    ++drawCalls_;
    batchOpen_ = batchable;
    batchTexture_ = texture;
    if (shader_) uniforms_[shader_->getName()] = shader_->getFloatUniforms();
}

void NullRenderBackend::drawQuad(const Texture* texture, const Quad&) {
    ++quads_;
    countDraw(true, texture);
}

void NullRenderBackend::drawTriangles(const Texture* texture, std::span<const Vertex>) { countDraw(false, texture); }

void NullRenderBackend::drawPolygon(std::span<const Vec2>, Color4F, float, Color4F) {
    ++polygons_;
    countDraw(false, nullptr);
}

void NullRenderBackend::drawLines(std::span<const Vec2>, float, Color4F) { countDraw(false, nullptr); }

void NullRenderBackend::setShader(const ShaderProgram* program) {
    if (program != shader_) batchOpen_ = false;
    shader_ = program;
}

void NullRenderBackend::setBlendMode(BlendMode mode) {
    if (mode != blend_) batchOpen_ = false;
    blend_ = mode;
}

void NullRenderBackend::pushClip(const Rect& worldRect) {
    batchOpen_ = false;
    clips_.push_back(worldRect);
}

void NullRenderBackend::popClip() {
    batchOpen_ = false;
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
