#pragma once
// Runs an action again and again until it is stopped; never done. Time left over when a round ends
// carries into the next round. An instant inner action runs once per frame.

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}

    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
