#pragma once
// A named rectangle of a texture (one picture of a sprite sheet). The frame holds its texture; a frame
// whose sheet picture is missing has no texture and draws as the grey placeholder box of its size.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The whole texture (or a rectangle of it); `texture` may be null (placeholder).
    static SpriteFrame* create(std::string name, Texture* texture, Rect rect);

    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // Pixels of the texture the frame shows (y down from the picture's top, like the sheet file).
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] Size getSize() const { return rect_.size; }

private:
    SpriteFrame(std::string name, Texture* texture, Rect rect)
        : name_(std::move(name)), texture_(texture), rect_(rect) {}

    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
