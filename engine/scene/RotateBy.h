#pragma once
// Turns the target by an angle (degrees, clockwise) over a duration.

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(Duration duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    RotateBy(Duration duration, float degrees) : FiniteTimeAction(duration), arg_(degrees) {}
    [[nodiscard]] virtual float endAngle(float start, float arg) const { return start + arg; }

private:
    float arg_;
    float start_ = 0.f;
    float end_ = 0.f;
};

}  // namespace engine
