#pragma once
// Runs actions one after another; its duration is the sum of theirs. Instant actions between timed
// ones run in the frame the previous one ends. Null entries are skipped with a log line.

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, Duration total);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each action within the sequence
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
