#pragma once
// Changes the target's opacity to a value over a duration. FadeIn and FadeOut are FadeTo 255 and 0.

#include <cstdint>

#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(Duration duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    FadeTo(Duration duration, std::uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

    std::uint8_t start_ = 0;
    std::uint8_t end_;
};

struct FadeIn {
    static FadeTo* create(Duration duration);
};

struct FadeOut {
    static FadeTo* create(Duration duration);
};

}  // namespace engine
