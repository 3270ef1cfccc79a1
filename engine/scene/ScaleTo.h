#pragma once
// Scales the target to a given scale over a duration.

#include "engine/scene/ScaleBy.h"

namespace engine {

class ScaleTo : public ScaleBy {
public:
    static ScaleTo* create(Duration duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(Duration duration, float scaleX, float scaleY);

protected:
    [[nodiscard]] float endScale(float, float arg) const override { return arg; }

private:
    using ScaleBy::ScaleBy;
};

}  // namespace engine
