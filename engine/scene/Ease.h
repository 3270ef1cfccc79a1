#pragma once
// Runs an action with its progress reshaped by an easing curve (0 maps to 0, 1 to 1). The curves the
// game uses: out with a rate (t^(1/rate)), quintic out and sine out; in with a rate is t^rate.

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

using EasingCurve = std::function<float(float)>;

namespace easing {
[[nodiscard]] EasingCurve out(float rate);
[[nodiscard]] EasingCurve in(float rate);
[[nodiscard]] EasingCurve quinticOut();
[[nodiscard]] EasingCurve sineOut();
}  // namespace easing

class Ease : public FiniteTimeAction {
public:
    static Ease* create(FiniteTimeAction* action, EasingCurve curve);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Ease(FiniteTimeAction* action, EasingCurve curve);

    RefPtr<FiniteTimeAction> inner_;
    EasingCurve curve_;
};

}  // namespace engine
