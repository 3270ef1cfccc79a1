/*
 * Plays the named animations of a layout document on a node tree. runOn() binds a timeline to a
 * root, and timelines of the same root form one group driven by a single scheduled update. Each
 * update calls step(), which advances the time, handles loops and end callbacks, and passes a
 * frame number to apply(); from there applyTrack() finds the node, mixes the surrounding keys and
 * writes the value through the kAppliers table. End callbacks may remove the tree or start other
 * animations, so step() and the update function hold their own references and check state again
 * after each call.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kTag = "Timeline";

// The timelines bound to one root. The root's timeline updater owns the group through its token; the
// token's end (the root cleaned up) marks the group cancelled.
struct TimelineGroup {
    // These references keep a timeline alive after its autorelease, for as long as the group
    // exists.
    std::vector<RefPtr<Timeline>> timelines;
    bool cancelled = false;
};

// Held through a shared_ptr by the scheduled function, so copies of that function share one token
// and the destructor runs only when the last copy is gone.
struct GroupToken {
    std::shared_ptr<TimelineGroup> group = std::make_shared<TimelineGroup>();
    ~GroupToken() { group->cancelled = true; }
};

// Finds the group of a root by address. The pointers are weak so the registry does not keep groups
// alive; a new node at a reused address meets an expired or cancelled entry and gets a new group.
std::map<const Node*, std::weak_ptr<TimelineGroup>>& groups() {
    static std::map<const Node*, std::weak_ptr<TimelineGroup>> registry;
    return registry;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Interpolates a numeric key value (number or number array) between two keys.
json interpolate(const json& a, const json& b, float t) {
    // Anything but two numbers or two arrays of equal length falls through to the earlier value,
    // which then holds until the next key.
    if (a.is_number() && b.is_number()) return lerp(a.get<float>(), b.get<float>(), t);
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        json mixed = json::array();
        for (std::size_t i = 0; i < a.size(); ++i) mixed.push_back(lerp(a[i].get<float>(), b[i].get<float>(), t));
        return mixed;
    }
    return a;
}

Vec2 asPair(const json& value) {
    if (value.is_number()) return Vec2(value.get<float>(), value.get<float>());
    return Vec2(value[0].get<float>(), value[1].get<float>());
}

// Interpolation gives fractions, so the value is rounded and clamped before the cast: halfway from
// 0 to 255 is 127.5, which becomes 128.
std::uint8_t asChannel(const json& value) {
    constexpr float kMax = 255.f;
    return static_cast<std::uint8_t>(std::clamp(std::round(value.get<float>()), 0.f, kMax));
}

using Apply = void (*)(Node&, const json&);
// Ties a track's property name to its setter. With interpolates false the value of the last key
// holds until the next one, as it must for booleans and frame names.
struct PropertyApplier {
    std::string_view property;
    bool interpolates;
    Apply apply;
};
const PropertyApplier kAppliers[] = {
    {"position", true, [](Node& n, const json& v) { n.setPosition(asPair(v)); }},
    {"scale", true,
     [](Node& n, const json& v) {
         const Vec2 scale = asPair(v);
         n.setScaleX(scale.x);
         n.setScaleY(scale.y);
     }},
    {"rotation", true, [](Node& n, const json& v) { n.setRotation(v.get<float>()); }},
    {"opacity", true, [](Node& n, const json& v) { n.setOpacity(asChannel(v)); }},
    {"color", true,
     [](Node& n, const json& v) {
         n.setColor({asChannel(v[0]), asChannel(v[1]), asChannel(v[2])});
     }},
    {"visible", false, [](Node& n, const json& v) { n.setVisible(v.get<bool>()); }},
    {"frame", false,
     [](Node& n, const json& v) {
         if (auto* sprite = dynamic_cast<Sprite*>(&n))
             sprite->setSpriteFrame(v.get<std::string>());
         else if (auto* image = dynamic_cast<ImageView*>(&n))
             image->loadTexture(Picture::frame(v.get<std::string>()));
     }},
};

}  // namespace

Timeline* Timeline::create(std::string_view layoutName) {
    auto document = LayoutLoader::document(layoutName);
    if (!document) return nullptr;
    return create(std::move(document));
}

Timeline* Timeline::create(std::shared_ptr<const LayoutDocument> document) {
    if (!document) return nullptr;
    auto* timeline = new Timeline(std::move(document));
    timeline->autorelease();
    return timeline;
}

// Binds the timeline to a root; calling it again with the same root does nothing, so the timeline
// is not added twice. Only the first timeline of a root schedules an update, later ones join its
// group.
void Timeline::runOn(Node* root) {
    if (!root || root_ == root) return;
    root_ = root;
    auto& registry = groups();
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<TimelineGroup> group = registry[root].lock();
    // A group can still lock after its root was cleaned up, while a running update holds it. The
    // cancelled flag tells that apart from a live group, whose update would still step new
    // members.
    if (!group || group->cancelled) {
        auto token = std::make_shared<GroupToken>();
        group = token->group;
        registry[root] = group;
        Director::instance().getScheduler().scheduleUpdate(
            root, Scheduler::Phase::Timelines,
            [token](float dt) {
                // A callback during step() may destroy this function along with its token, so the
                // group is held locally. The list is copied because a callback may call runOn()
                // and grow the original; a timeline added that way is first stepped in the next
                // update.
                const std::shared_ptr<TimelineGroup> keep = token->group;
                const auto timelines = keep->timelines;
                for (const auto& timeline : timelines) {
                    if (keep->cancelled) return;
                    timeline->step(dt);
                }
            },
            !root->isRunning());
    }
    group->timelines.emplace_back(this);
}

bool Timeline::hasAnimation(std::string_view animation) const { return document_->getAnimations().contains(animation); }

void Timeline::setAnimationEndCallback(std::string_view animation, EndCallback callback) {
    endCallbacks_[std::string(animation)] = std::move(callback);
}

// Starts from the first frame and shows it at once instead of waiting for the next step(). An
// unknown name is logged and leaves whatever is playing as it was.
void Timeline::play(std::string_view animation, bool loop) {
    const auto& animations = document_->getAnimations();
    const auto found = animations.find(animation);
    if (found == animations.end()) {
        Log::error(kTag, "%s: no animation \"%.*s\"", document_->getFileName().c_str(),
                   static_cast<int>(animation.size()), animation.data());
        return;
    }
    animationName_ = found->first;
    range_ = found->second;
    loop_ = loop;
    time_ = 0.0;
    playing_ = true;
    apply(static_cast<float>(range_.start));
}

// The frame counts on the document's own scale, not from the start of the current animation.
void Timeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    apply(static_cast<float>(frame));
}

// time_ is in seconds since the animation's start: with a start of 30 and 0.25 s elapsed this
// gives 30 + 15 = 45.
float Timeline::getCurrentFrame() const {
    return static_cast<float>(range_.start + time_ * LayoutDocument::kFramesPerSecond);
}

void Timeline::step(float dt) {
    // A root that left during this frame's timeline phase (another timeline's end callback) stops it.
    if (!playing_ || !root_ || !root_->isRunning()) return;
    // An end callback may drop the last other reference to this timeline, and members are still
    // used after it returns.
    RefPtr<Timeline> self(this);
    // Frames keep coming while it plays; the nodes it moves ask for the drawing themselves.
    Director::instance().requestFrame();
    time_ += dt;
    const double length = static_cast<double>(range_.end - range_.start) / LayoutDocument::kFramesPerSecond;
    // One long step can finish several loops. For frames 0 to 30 (0.5 s) and a step of 1.2 s, the
    // end callback runs twice and about 0.2 s remains, which is frame 12.
    while (playing_ && time_ >= length) {
        apply(static_cast<float>(range_.end));
        // The state is settled before the callback runs, so a play() made inside it is not
        // overwritten. A zero-length animation stops even when looping, since subtracting nothing
        // would never end the loop.
        if (loop_ && length > 0.0)
            time_ -= length;
        else
            playing_ = false;
        const std::string finished = animationName_;
        if (auto callback = endCallbacks_.find(finished); callback != endCallbacks_.end()) {
            // Copied because the callback may replace its own entry through
            // setAnimationEndCallback() while it is running.
            const EndCallback copy = callback->second;
            copy();
        }
        // The callback may have removed the tree or started another animation.
        if (!root_->isRunning()) {
            playing_ = false;
            return;
        }
        // If another animation was started, play() has already shown its first frame; if this one
        // does not loop, its last frame is already applied. Either way nothing is left to draw
        // here.
        if (animationName_ != finished || !loop_) return;
    }
    if (playing_) apply(getCurrentFrame());
}

void Timeline::apply(float frame) {
    if (!root_) return;
    const auto& tracks = document_->getTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) applyTrack(tracks[i], i, frame);
}

void Timeline::applyTrack(const LayoutTrack& track, std::size_t index, float frame) {
    // Before its first key a track leaves the node alone. This also guarantees that upper_bound()
    // below cannot return begin(), so std::prev() is valid.
    if (track.keys.empty() || frame < static_cast<float>(track.keys.front().frame)) return;
    Node* node = track.node.empty() ? root_ : root_->findNode(track.node);
    if (!node) return;
    const auto applier = std::find_if(std::begin(kAppliers), std::end(kAppliers),
                                      [&](const PropertyApplier& a) { return a.property == track.property; });
    if (applier == std::end(kAppliers)) return;
    // The last key at or before the frame, and the one after it.
    const auto next =
        std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                         [](float f, const LayoutKeyFrame& key) { return f < static_cast<float>(key.frame); });
    const LayoutKeyFrame& from = *std::prev(next);
    json value = from.value;
    if (applier->interpolates && next != track.keys.end()) {
        // next lies strictly after the frame and from at or before it, so the divisor is never
        // zero. Keys at 10 and 20 with frame 15 give t = 0.5.
        const float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(next->frame - from.frame);
        value = interpolate(from.value, next->value, t);
    }
    if (track.property == "frame") {
        // Set a frame only when it changes: a lookup per step would cost for nothing.
        std::string& shown = shownFrames_[index];
        if (shown == value.get<std::string>()) return;
        shown = value.get<std::string>();
    }
    applier->apply(*node, value);
}

}  // namespace engine
