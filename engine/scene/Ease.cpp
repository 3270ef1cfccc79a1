/*
 * Wraps a finite action and feeds it reshaped progress: the wrapper lasts as long as the inner
 * action, forwards start and stop to it, and passes each update through the curve.
 */
#include "engine/scene/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

EasingCurve out(float rate) {
    return [rate](float t) { return std::pow(t, 1.f / rate); };
}

EasingCurve in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

EasingCurve quinticOut() {
    return [](float t) {
        const float u = t - 1.f;
        return u * u * u * u * u + 1.f;
    };
}

EasingCurve sineOut() {
    return [](float t) { return std::sin(t * std::numbers::pi_v<float> / 2.f); };
}

}  // namespace easing

Ease* Ease::create(FiniteTimeAction* action, EasingCurve curve) {
    if (!action || !curve) return nullptr;
    auto* ease = new Ease(action, std::move(curve));
    ease->autorelease();
    return ease;
}

Ease::Ease(FiniteTimeAction* action, EasingCurve curve)
    : FiniteTimeAction(action->getDuration()), inner_(action), curve_(std::move(curve)) {}

void Ease::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

// From 1 on the curve is skipped and exactly 1 is passed, so rounding cannot leave the inner
// action short of its end. With out(2), 0.25 becomes 0.5.
void Ease::update(float progress) { inner_->update(progress >= 1.f ? 1.f : curve_(progress)); }

void Ease::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

}  // namespace engine
