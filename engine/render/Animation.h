#pragma once
// A frame animation: sprite frames shown one after another, each for `delayPerUnit`, `loops` times.
// Animate plays it on a sprite. The animation holds its frames.

#include <string_view>
#include <vector>

#include "engine/base/Duration.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(Duration delayPerUnit = {}, unsigned loops = 1);
    // Frame names of the sprite-frame cache; missing frames are left out (logged by the cache).
    static Animation* createWithFrameNames(const std::vector<std::string>& frameNames, Duration delayPerUnit,
                                           unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithName(std::string_view frameName);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(Duration delay) { delay_ = delay; }
    [[nodiscard]] Duration getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    // Whether Animate puts the sprite's first frame back when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Frames × delay × loops.
    [[nodiscard]] Duration getDuration() const;

private:
    Animation(Duration delay, unsigned loops) : delay_(delay), loops_(loops) {}

    std::vector<RefPtr<SpriteFrame>> frames_;
    Duration delay_;
    unsigned loops_;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
