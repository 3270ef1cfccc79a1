#pragma once
// The headless RenderContext: draws nothing, counts what would be drawn. Consecutive quads with the
// same texture, shader and blend mode count as one draw call (as the GL backend batches them); every
// other draw is one call. It records the float uniforms of each shader program used, so tests can see
// what a program was drawn with.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/RenderContext.h"

namespace engine {

class NullRenderBackend final : public RenderContext {
public:
    void endFrame() override {}
    void setShader(const ShaderProgram* program) override;
    void setBlendMode(BlendMode mode) override;
    [[nodiscard]] std::size_t drawCallCount() const override { return drawCalls_; }

    [[nodiscard]] std::size_t quadCount() const { return quads_; }
    [[nodiscard]] std::size_t polygonCount() const { return polygons_; }
    [[nodiscard]] Size visibleSize() const { return visibleSize_; }
    // Uniforms of each program at its last draw, by program name.
    [[nodiscard]] const std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>>& shaderUniforms()
        const {
        return uniforms_;
    }

protected:
    void startFrame(Size visibleSize, Color4F clearColor, const std::optional<Rect>& damage) override;
    void submitQuad(const Texture* texture, const Quad& quad) override;
    void submitTriangles(const Texture* texture, std::span<const Vertex> vertices) override;
    void submitPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) override;
    void submitLines(std::span<const Vec2> points, float width, Color4F color) override;
    void clipChanged() override { batchOpen_ = false; }

private:
    void countDraw(bool batchable, const Texture* texture);

    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;
    std::size_t polygons_ = 0;
    const Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    const ShaderProgram* shader_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    Size visibleSize_;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> uniforms_;
};

}  // namespace engine
