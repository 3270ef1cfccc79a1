#pragma once
// Does nothing for a duration; the gap in a Sequence.

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Wait : public FiniteTimeAction {
public:
    static Wait* create(Duration duration);

    void update(float) override {}

private:
    using FiniteTimeAction::FiniteTimeAction;
};

}  // namespace engine
