#pragma once
// A scene change shown over a duration. Hand it to Director::replaceScene; the Director starts it
// with the outgoing scene, advances it every frame after the scheduler and finishes it, which gives
// the hooks (see Director.h). The transition retains both scenes; neither becomes its child, so
// their trees are unchanged. Kinds:
//   Fade             the outgoing scene fades out to a colour, then the incoming fades in from it
//   SlideInFromLeft  the incoming scene comes in from the left and pushes the outgoing one out
//   SlideInFromRight, SlideInFromTop  likewise from the right, from the top
//   MoveInFromRight  the incoming scene moves in from the right over the outgoing one, which stays

#include "engine/base/Color.h"
#include "engine/base/Duration.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transition : public Scene {
public:
    enum class Kind { Fade, SlideInFromLeft, SlideInFromRight, SlideInFromTop, MoveInFromRight };

    static Transition* create(Kind kind, Duration duration, Scene* incoming, Color3B fadeColor = Color3B::kBlack);
    static Transition* fade(Duration duration, Scene* incoming, Color3B color = Color3B::kBlack) {
        return create(Kind::Fade, duration, incoming, color);
    }
    static Transition* slideInFromLeft(Duration duration, Scene* incoming) {
        return create(Kind::SlideInFromLeft, duration, incoming);
    }
    static Transition* slideInFromRight(Duration duration, Scene* incoming) {
        return create(Kind::SlideInFromRight, duration, incoming);
    }
    static Transition* slideInFromTop(Duration duration, Scene* incoming) {
        return create(Kind::SlideInFromTop, duration, incoming);
    }
    static Transition* moveInFromRight(Duration duration, Scene* incoming) {
        return create(Kind::MoveInFromRight, duration, incoming);
    }

    [[nodiscard]] Kind getKind() const { return kind_; }
    [[nodiscard]] Duration getDuration() const { return duration_; }
    [[nodiscard]] Scene* getIncomingScene() const { return incoming_.get(); }
    [[nodiscard]] Scene* getOutgoingScene() const { return outgoing_.get(); }
    [[nodiscard]] static const char* kindName(Kind kind);

    // Director only: begins with the scene being replaced (may be null), then advances; true once done.
    void begin(Scene* outgoing);
    bool advance(Duration dt);
    // Puts both scenes back in place and lets go of the outgoing one.
    void end();

    void visit(RenderContext& context, const Transform& parentTransform) override;

private:
    Transition(Kind kind, Duration duration, Scene* incoming, Color3B color)
        : kind_(kind), duration_(duration), incoming_(incoming), color_(color) {}

    [[nodiscard]] float progress() const;
    void place(float progress);
    void drawCover(RenderContext& context, float progress) const;

    Kind kind_;
    Duration duration_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    Color3B color_;
    double elapsed_ = 0.0;
};

}  // namespace engine
