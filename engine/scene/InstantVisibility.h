#pragma once
// Shows or hides the target at once; Show and Hide create it.

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class InstantVisibility : public FiniteTimeAction {
public:
    static InstantVisibility* create(bool visible);

    void update(float progress) override;

private:
    explicit InstantVisibility(bool visible) : FiniteTimeAction({}), visible_(visible) {}

    bool visible_;
};

struct Show {
    static InstantVisibility* create() { return InstantVisibility::create(true); }
};

struct Hide {
    static InstantVisibility* create() { return InstantVisibility::create(false); }
};

}  // namespace engine
