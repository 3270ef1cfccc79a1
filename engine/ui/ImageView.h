#pragma once
// A picture as a widget (a frame or a file), touch-disabled unless asked. Its content size follows
// the picture unless set explicitly, in which case the picture is stretched to it.

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class ImageView : public Widget {
public:
    static ImageView* create(const Picture& picture = {});

    void loadTexture(const Picture& picture);
    [[nodiscard]] const Picture& getPicture() const { return picture_; }
    [[nodiscard]] Sprite* getSprite() const { return sprite_; }
    void setContentSize(Size size) override;

protected:
    ImageView() = default;
    bool init() override;

private:
    void fitSprite();

    Picture picture_;
    Sprite* sprite_ = nullptr;
    bool sizeFixed_ = false;
};

}  // namespace engine
