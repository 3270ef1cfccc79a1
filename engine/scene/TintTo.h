#pragma once
// Changes the target's colour to a value over a duration.

#include "engine/base/Color.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(Duration duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(Duration duration, Color3B color) : FiniteTimeAction(duration), end_(color) {}

    Color3B start_;
    Color3B end_;
};

}  // namespace engine
