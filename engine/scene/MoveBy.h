#pragma once
// Moves the target by a distance over a duration, from wherever it is when the action starts.

#include "engine/base/Geometry.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(Duration duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(Duration duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}

    Vec2 start_;
    Vec2 delta_;
};

}  // namespace engine
