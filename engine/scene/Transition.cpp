/*
 * Shows the change between two scenes by moving them or by fading through a colour. A table gives
 * each kind its offsets as fractions of the visible size; begin, advance and end set the scene
 * positions from it, and visit draws the scenes without making them children. Elapsed time is the
 * shared state: advance adds to it, and both the placement and the fade follow from it. Calls must
 * come as begin, then advance until it returns true, then end.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderContext.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

constexpr float kFadeMidpoint = 0.5f;

struct KindInfo {
    Transition::Kind kind;
    const char* name;
    // Where the incoming and outgoing scenes start and end, in visible sizes.
    Vec2 incomingFrom;
    Vec2 outgoingTo;
};

constexpr std::array kKinds{
    KindInfo{Transition::Kind::Fade, "Fade", {0.f, 0.f}, {0.f, 0.f}},
    KindInfo{Transition::Kind::SlideInFromLeft, "SlideInFromLeft", {-1.f, 0.f}, {1.f, 0.f}},
    KindInfo{Transition::Kind::SlideInFromRight, "SlideInFromRight", {1.f, 0.f}, {-1.f, 0.f}},
    KindInfo{Transition::Kind::SlideInFromTop, "SlideInFromTop", {0.f, 1.f}, {0.f, -1.f}},
    KindInfo{Transition::Kind::MoveInFromRight, "MoveInFromRight", {1.f, 0.f}, {0.f, 0.f}},
};

// The search result is dereferenced directly, so a new Kind needs its row in kKinds before it is
// used.
const KindInfo& info(Transition::Kind kind) {
    return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindInfo& k) { return k.kind == kind; });
}

Vec2 scaled(Vec2 fraction, Size size) { return {fraction.x * size.width, fraction.y * size.height}; }

}  // namespace

Transition* Transition::create(Kind kind, Duration duration, Scene* incoming, Color3B fadeColor) {
    if (!incoming) {
        Log::error("Scene", "a transition needs an incoming scene");
        return nullptr;
    }
    auto* transition = new Transition(kind, duration, incoming, fadeColor);
    if (!transition->init()) {
        // The object is not in the autorelease pool yet, so it is deleted directly.
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

const char* Transition::kindName(Kind kind) { return info(kind).name; }

void Transition::begin(Scene* outgoing) {
    outgoing_ = outgoing;
    elapsed_ = 0.0;
    place(0.f);
}

bool Transition::advance(Duration dt) {
    elapsed_ += dt.asSeconds();
    const double total = duration_.asSeconds();
    // Tested before the division below: a zero duration is done at once and never divides by zero.
    const bool done = elapsed_ + Scheduler::kTimeTolerance >= total;
    place(done ? 1.f : static_cast<float>(elapsed_ / total));
    return done;
}

void Transition::end() {
    incoming_->setPosition(Vec2{});
    if (outgoing_) outgoing_->setPosition(Vec2{});
    outgoing_ = nullptr;
}

float Transition::progress() const {
    const double total = duration_.asSeconds();
    return total <= 0.0 ? 1.f : static_cast<float>(std::min(1.0, elapsed_ / total));
}

// In a SlideInFromLeft with a visible width of 800, progress 0.25 puts the incoming scene at x =
// -600 and the outgoing one at x = 200, so their edges keep touching.
void Transition::place(float progress) {
    const KindInfo& kind = info(kind_);
    const Size visible = Director::instance().getVisibleSize();
    incoming_->setPosition(scaled(kind.incomingFrom, visible) * (1.f - progress));
    if (outgoing_) outgoing_->setPosition(scaled(kind.outgoingTo, visible) * progress);
}

void Transition::visit(RenderContext& context, const Transform& parentTransform) {
    const float p = progress();
    if (kind_ != Kind::Fade) {
        // The outgoing scene is drawn first, so that in MoveInFromRight the incoming one covers
        // it.
        if (outgoing_) outgoing_->visit(context, parentTransform);
        incoming_->visit(context, parentTransform);
        return;
    }
    // Out to the colour in the first half, in from it in the second.
    const bool firstHalf = p < kFadeMidpoint;
    Scene* shown = firstHalf ? outgoing_.get() : incoming_.get();
    if (shown) shown->visit(context, parentTransform);
    // Coverage climbs to 1 at the midpoint and falls back: p = 0.25 and p = 0.75 both give 0.5.
    // The scenes swap while the cover is opaque, which hides the cut.
    drawCover(context, firstHalf ? p / kFadeMidpoint : (1.f - p) / kFadeMidpoint);
}

void Transition::drawCover(RenderContext& context, float coverage) const {
    const Size visible = Director::instance().getVisibleSize();
    const std::array<Vec2, 4> corners{Vec2{0.f, 0.f}, Vec2{visible.width, 0.f}, Vec2{visible.width, visible.height},
                                      Vec2{0.f, visible.height}};
    const Color4F cover = Color4F::from({color_.r, color_.g, color_.b, 255});
    context.drawPolygon(corners, {cover.r, cover.g, cover.b, coverage}, 0.f, {});
}

}  // namespace engine
