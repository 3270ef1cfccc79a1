#pragma once
// A node that shows one picture: a sprite-sheet frame or a whole picture file, stretched to its content
// size. Setting a frame sets the content size to the frame's. A missing frame or file leaves the sprite
// a grey placeholder box (of its current size, or kPlaceholderSize when it has none) and logs once; it
// never fails creation. Optional: nine-slice cap insets (the middle stretches, the corners keep their
// size) and a shader program. The sprite holds its frame and program.

#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/Picture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static constexpr Size kPlaceholderSize{32.f, 32.f};
    static constexpr Color4B kPlaceholderColor{128, 128, 128, 255};

    static Sprite* create();
    // A picture file.
    static Sprite* create(std::string_view file);
    static Sprite* createWithSpriteFrameName(std::string_view frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithPicture(const Picture& picture);

    void setSpriteFrame(std::string_view frameName);
    // Null makes the sprite a placeholder.
    void setSpriteFrame(SpriteFrame* frame);
    void setPicture(const Picture& picture);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // True when the picture asked for was missing.
    [[nodiscard]] bool isPlaceholder() const { return !frame_ || !frame_->getTexture(); }

    // Insets in points from the frame's edges; a zero rectangle turns nine-slicing off.
    void setCapInsets(const Rect& insets) { changeDrawn(capInsets_, insets); }
    void setShaderProgram(ShaderProgram* program) {
        shader_ = program;
        redrawIfShown();
    }
    [[nodiscard]] ShaderProgram* getShaderProgram() const { return shader_.get(); }

    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    Sprite() = default;

private:
    void drawNineSlice(RenderContext& context, const Transform& worldTransform, const Color4B& color);

    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> shader_;
    Rect capInsets_;
};

}  // namespace engine
