#pragma once
// Calls a function once, instantly. The action manager retains the target during the call, so the
// function may remove the node.

#include <functional>

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Call : public FiniteTimeAction {
public:
    static Call* create(std::function<void()> function);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    explicit Call(std::function<void()> function) : FiniteTimeAction({}), function_(std::move(function)) {}

    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine
