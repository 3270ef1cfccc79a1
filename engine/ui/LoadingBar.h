#pragma once
// A bar that shows a share of its picture: percent 0..100 (clamped), filling from the left or the right.

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

enum class LoadingBarDirection { LeftToRight, RightToLeft };

class LoadingBar : public Widget {
public:
    static constexpr float kMaxPercent = 100.f;

    static LoadingBar* create(const Picture& picture = {}, float percent = 0.f);

    void loadTexture(const Picture& picture);
    void setPercent(float percent);
    [[nodiscard]] float getPercent() const { return percent_; }
    void setDirection(LoadingBarDirection direction);
    [[nodiscard]] LoadingBarDirection getDirection() const { return direction_; }
    void setContentSize(Size size) override;
    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    LoadingBar() = default;

private:
    Picture picture_;
    RefPtr<SpriteFrame> frame_;
    float percent_ = 0.f;
    LoadingBarDirection direction_ = LoadingBarDirection::LeftToRight;
    bool sizeFixed_ = false;
};

}  // namespace engine
