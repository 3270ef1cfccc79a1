#pragma once
// Moves the target along a cubic Bézier curve from where it is to `end`, over a duration.

#include "engine/base/Geometry.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

class BezierTo : public FiniteTimeAction {
public:
    static BezierTo* create(Duration duration, const BezierPath& path);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    BezierTo(Duration duration, const BezierPath& path) : FiniteTimeAction(duration), path_(path) {}

    BezierPath path_;
    Vec2 start_;
};

}  // namespace engine
