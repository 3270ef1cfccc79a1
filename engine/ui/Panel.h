#pragma once
// A rectangle that groups widgets: a size, an optional background colour with its own opacity or a
// background picture, and optional clipping of its children to its rectangle. A touch-enabled panel
// claims and swallows every touch inside it, which is how a popup's cover stops touches beneath.

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Panel : public Widget {
public:
    static Panel* create(Size size = {});

    // The background colour is drawn only once a colour is set.
    void setBackgroundColor(Color3B color);
    void setBackgroundColorOpacity(std::uint8_t opacity);
    [[nodiscard]] bool hasBackgroundColor() const { return hasBackground_; }
    [[nodiscard]] Color3B getBackgroundColor() const { return backgroundColor_; }
    [[nodiscard]] std::uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }
    void setBackgroundImage(const Picture& picture);

    void setClippingEnabled(bool clipping) { changeDrawn(clipping_, clipping); }
    [[nodiscard]] bool isClippingEnabled() const { return clipping_; }

    void setContentSize(Size size) override;
    void visit(RenderContext& context, const Transform& parentTransform) override;
    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    Panel() = default;
    bool init() override;
    [[nodiscard]] std::optional<Rect> clippingRect() const override;
    // The content rectangle in world space (axis-aligned bounds).
    [[nodiscard]] Rect worldRect() const;

private:
    Color3B backgroundColor_;
    std::uint8_t backgroundOpacity_ = 255;
    bool hasBackground_ = false;
    bool clipping_ = false;
    Sprite* backgroundImage_ = nullptr;
};

}  // namespace engine
