#pragma once
// Runs an action a number of times in a row (restarting it from the target's values each time).

#include "engine/base/RefPtr.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

}  // namespace engine
