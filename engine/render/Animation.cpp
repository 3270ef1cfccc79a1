/*
 * Collects sprite frames into an Animation and plays them by turning an action's progress into a
 * frame index. Animate takes its duration from the animation when it is created, then reads frames
 * and loops afresh in each update(). startWithTarget() must come before update(), as it finds the
 * sprite and remembers the frame that stop() may put back.
 */
#include "engine/render/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(Duration delayPerUnit, unsigned loops) {
    auto* animation = new Animation(delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& frameNames, Duration delayPerUnit,
                                           unsigned loops) {
    Animation* animation = create(delayPerUnit, loops);
    for (const auto& name : frameNames) animation->addSpriteFrameWithName(name);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithName(std::string_view frameName) {
    addSpriteFrame(SpriteFrameCache::instance().frame(frameName));
}

Duration Animation::getDuration() const { return delay_ * static_cast<double>(frames_.size() * loops_); }

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

// The duration is computed here, so add the frames and set delay and loops beforehand. `animation`
// must not be null.
Animate::Animate(Animation* animation) : FiniteTimeAction(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_)
        Log::error("Animate", "a frame animation runs on sprites only; node \"%s\" is none", target->getName().c_str());
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shownAny_ = false;
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const std::size_t total = frames.size() * std::max(1u, animation_->getLoops());
    // With 4 frames and 2 loops the total is 8: progress 0.6 gives step 4, frame 0 of the second
    // loop. Progress 1 would give 8, so the cap keeps it at step 7, the last frame.
    const auto step = std::min(total - 1, static_cast<std::size_t>(progress * static_cast<float>(total)));
    const std::size_t index = step % frames.size();
    // shownIndex_ survives from an earlier run, so it counts only once shownAny_ is set.
    if (shownAny_ && index == shownIndex_) return;
    sprite_->setSpriteFrame(frames[index].get());
    shownIndex_ = index;
    shownAny_ = true;
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    FiniteTimeAction::stop();
}

}  // namespace engine
