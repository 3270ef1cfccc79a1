#pragma once
// Moves the target to a position over a duration.

#include "engine/scene/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(Duration duration, Vec2 position);

    void startWithTarget(Node* target) override;

private:
    MoveTo(Duration duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}

    Vec2 end_;
};

}  // namespace engine
