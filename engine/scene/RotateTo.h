#pragma once
// Turns the target to an angle (degrees, clockwise) over a duration, straight from the angle it has
// (no wrapping to the shorter way round).

#include "engine/scene/RotateBy.h"

namespace engine {

class RotateTo : public RotateBy {
public:
    static RotateTo* create(Duration duration, float degrees);

protected:
    [[nodiscard]] float endAngle(float, float arg) const override { return arg; }

private:
    using RotateBy::RotateBy;
};

}  // namespace engine
