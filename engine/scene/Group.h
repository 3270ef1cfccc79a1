#pragma once
// Runs actions together; its duration is the longest of theirs. Null entries are skipped with a log
// line.

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Group : public FiniteTimeAction {
public:
    static Group* create(std::initializer_list<FiniteTimeAction*> actions);
    static Group* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Group(std::vector<RefPtr<FiniteTimeAction>> actions, Duration total);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
