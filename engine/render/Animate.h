#pragma once
// The action that plays an Animation on a Sprite (another kind of node is logged and left alone).
// When it stops, it puts the sprite's original frame back if the animation asks for it.

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/scene/FiniteTimeAction.h"

namespace engine {

class Sprite;

class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    std::size_t shownIndex_ = 0;
    bool shownAny_ = false;
};

}  // namespace engine
