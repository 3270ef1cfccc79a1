#pragma once
// Removes the target from its parent (with cleanup), instantly; usually the last step of a Sequence.

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create();

    void update(float progress) override;

private:
    RemoveSelf() : FiniteTimeAction({}) {}
};

}  // namespace engine
