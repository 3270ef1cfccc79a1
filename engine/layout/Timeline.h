#pragma once
// Plays the named animations of a layout file on a tree built from that file. runOn(root) binds the
// timeline to the tree: from then on it steps in the scheduler's timeline phase while the root runs,
// and it stops (with no further callbacks) when the root is cleaned up — removed from its parent or
// its scene ending. play(name, loop) runs the animation's frames at 60 a second; the end callback set
// for that name runs each time its last frame is reached (every loop too). Several timelines may run
// on one tree. The root's scheduler entry owns the timelines bound to it; tracks find their nodes by
// path each step, so removing a node under the root just stops its track.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class Node;

class Timeline : public Ref {
public:
    using EndCallback = std::function<void()>;

    // The animations of a layout resource, or null (logged) when it cannot be read.
    static Timeline* create(std::string_view layoutName);
    static Timeline* create(std::shared_ptr<const LayoutDocument> document);

    void runOn(Node* root);
    [[nodiscard]] Node* getTarget() const { return root_; }

    // An unknown name is logged and ignored.
    void play(std::string_view animation, bool loop);
    void stop() { playing_ = false; }
    void gotoFrameAndPause(int frame);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::string& getPlayingAnimation() const { return animationName_; }
    [[nodiscard]] float getCurrentFrame() const;
    [[nodiscard]] bool hasAnimation(std::string_view animation) const;
    void setAnimationEndCallback(std::string_view animation, EndCallback callback);

    // One step of the timeline phase.
    void step(float dt);

private:
    explicit Timeline(std::shared_ptr<const LayoutDocument> document) : document_(std::move(document)) {}

    void apply(float frame);
    void applyTrack(const LayoutTrack& track, std::size_t index, float frame);

    std::shared_ptr<const LayoutDocument> document_;
    Node* root_ = nullptr;  // the root's scheduler entry owns this timeline, so the root outlives it
    std::map<std::string, EndCallback, std::less<>> endCallbacks_;
    std::map<std::size_t, std::string> shownFrames_;  // per track: the frame name last put on its node
    std::string animationName_;
    LayoutAnimation range_;
    bool playing_ = false;
    bool loop_ = false;
    double time_ = 0.0;
};

}  // namespace engine
