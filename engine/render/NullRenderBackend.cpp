/*
 * Tallies the draws of a frame by tracking whether a quad batch is open and with which texture. A
 * change of shader, blend mode or clip closes the batch, so the next quad counts as a new call.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

void NullRenderBackend::startFrame(Size visibleSize, Color4F, const std::optional<Rect>&) {
    visibleSize_ = visibleSize;
    drawCalls_ = 0;
    quads_ = 0;
    polygons_ = 0;
    batchOpen_ = false;
}

// Quads with textures A, A, B and then triangles bring the count to 1, 1, 2, 3; the triangles also
// close the batch. Uniforms are copied only when a new call is counted.
void NullRenderBackend::countDraw(bool batchable, const Texture* texture) {
    if (batchable && batchOpen_ && texture == batchTexture_) return;
    ++drawCalls_;
    batchOpen_ = batchable;
    batchTexture_ = texture;
    if (shader_) uniforms_[shader_->getName()] = shader_->getFloatUniforms();
}

void NullRenderBackend::submitQuad(const Texture* texture, const Quad&) {
    ++quads_;
    countDraw(true, texture);
}

void NullRenderBackend::submitTriangles(const Texture* texture, std::span<const Vertex>) { countDraw(false, texture); }

void NullRenderBackend::submitPolygon(std::span<const Vec2>, Color4F, float, Color4F) {
    ++polygons_;
    countDraw(false, nullptr);
}

void NullRenderBackend::submitLines(std::span<const Vec2>, float, Color4F) { countDraw(false, nullptr); }

void NullRenderBackend::setShader(const ShaderProgram* program) {
    if (program != shader_) batchOpen_ = false;
    shader_ = program;
}

void NullRenderBackend::setBlendMode(BlendMode mode) {
    if (mode != blend_) batchOpen_ = false;
    blend_ = mode;
}

}  // namespace engine
