#pragma once
// An action with a duration. Subclasses implement update(progress) for progress 0..1; step() turns
// elapsed time into progress and update(1) always runs exactly at the end, so an action lands on its
// final values. A duration of 0 is an instant action: it completes on its first step.
// Sequence, Group and Repeat drive their children through startWithTarget/update/stop, not step.

#include "engine/base/Duration.h"
#include "engine/scene/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] Duration getDuration() const { return duration_; }
    [[nodiscard]] double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // progress: 0 at the start, 1 at the end.
    virtual void update(float progress) = 0;

protected:
    explicit FiniteTimeAction(Duration duration);

private:
    Duration duration_;
    double elapsed_ = 0.0;
    bool firstStep_ = true;
};

}  // namespace engine
