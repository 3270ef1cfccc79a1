#pragma once
// A progress display over a sprite. The bar type shows a rectangle of the sprite: the midpoint is where
// the bar grows from (fractions of the sprite), the change rate which axes grow (1 grows, 0 stays full).
// The radial type sweeps clockwise from the top around the midpoint. Percentage is clamped to 0..100.
// The timer holds its sprite (not as a child).

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static constexpr float kMaxPercentage = 100.f;

    static ProgressTimer* create(Sprite* sprite);

    void setType(ProgressType type) { changeDrawn(type_, type); }
    [[nodiscard]] ProgressType getType() const { return type_; }
    void setMidpoint(Vec2 midpoint) { changeDrawn(midpoint_, midpoint); }
    [[nodiscard]] Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { changeDrawn(changeRate_, rate); }
    [[nodiscard]] Vec2 getBarChangeRate() const { return changeRate_; }
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { changeDrawn(reverse_, reverse); }
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The part of the sprite a bar shows, in fractions of its size (origin lower-left).
    [[nodiscard]] Rect getBarRect() const;

    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    ProgressTimer() = default;

private:
    void drawRadial(RenderContext& context, const Transform& worldTransform, Color4B color);

    RefPtr<Sprite> sprite_;
    ProgressType type_ = ProgressType::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.f, 1.f};
    float percentage_ = 0.f;
    bool reverse_ = false;
};

}  // namespace engine
