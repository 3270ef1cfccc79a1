#pragma once
// Multiplies the target's scale by a factor over a duration.

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(Duration duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(Duration duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleBy(Duration duration, float x, float y) : FiniteTimeAction(duration), argX_(x), argY_(y) {}
    // The scale at the end, from the scale at the start.
    [[nodiscard]] virtual float endScale(float start, float arg) const { return start * arg; }

private:
    float argX_, argY_;
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

}  // namespace engine
