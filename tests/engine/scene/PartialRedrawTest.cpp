// Drawing only what changed: the area a frame is limited to covers where each changed node drew and
// where it draws now, and no more than that; what may change anything on screen draws whole. The
// pixels themselves are compared on the GL backend (tests/engine/desktop).

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/MoveBy.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/TestNames.h"

using namespace engine;
using engine::testing::HeadlessApp;

namespace {

constexpr Color4F kWhite{1.f, 1.f, 1.f, 1.f};
constexpr float kSide = 10.f;
constexpr Vec2 kSquareAt{100.f, 100.f};
constexpr Vec2 kMovedTo{200.f, 150.f};
// More nodes than are worth measuring one by one.
constexpr int kCrowd = 100;

DrawNode* square(Vec2 at) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({}, {kSide, kSide}, kWhite);
    node->setPosition(at);
    return node;
}

// A full-screen backdrop, a square with a square child above it, and a plain node that draws nothing.
struct Screen {
    // These pointers own nothing: parents and the running scene hold the nodes, so once a case has
    // removed one, its pointer must not be used again.
    Scene* scene = nullptr;
    DrawNode* square = nullptr;
    DrawNode* child = nullptr;
    Node* empty = nullptr;
};

struct DamageCase {
    const char* name;
    std::function<void(Screen&, HeadlessApp&)> change;
    // None: the frame is drawn whole.
    std::optional<Rect> covered;
    // The frame may take at most this much more than `covered` on each side.
    float slack = 0.f;
};

// The child sits on top of its parent, so the pair covers x 100 to 110 and y 100 to 120.
const Rect kSquareArea(kSquareAt.x, kSquareAt.y, kSide, 2 * kSide);
const Rect kMovedArea(kMovedTo.x, kMovedTo.y, kSide, 2 * kSide);

// A moved node counts with both its areas: the first case joins (100, 100)-(110, 120) with (200,
// 150)-(210, 170) into (100, 100)-(210, 170). In the off-screen case the join comes before the
// clipping, so the area reaches from the screen's edge at x 0 to 110 instead of covering the old
// square alone.
const DamageCase kCases[] = {
    {"a moved node redraws where it and its child were and are",
     [](Screen& s, HeadlessApp&) { s.square->setPosition(kMovedTo); }, kSquareArea.united(kMovedArea)},
    {"a child's move redraws the child alone", [](Screen& s, HeadlessApp&) { s.child->setPositionX(kSide); },
     Rect(kSquareAt.x, kSquareAt.y + kSide, 2 * kSide, kSide)},
    {"a hidden node redraws where it was", [](Screen& s, HeadlessApp&) { s.square->setVisible(false); }, kSquareArea},
    {"a removed child redraws where it was", [](Screen& s, HeadlessApp&) { s.child->removeFromParent(); }, kSquareArea},
    {"a faded parent redraws its subtree", [](Screen& s, HeadlessApp&) { s.square->setOpacity(128); }, kSquareArea},
    {"a child added redraws its parent's area with it",
     [](Screen& s, HeadlessApp&) {
         // The new child covers (110, 100) to (120, 110); joined with the parent's area that makes
         // a 20 by 20 square from (100, 100).
         s.square->addChild(square({kSide, 0.f}));
     },
     Rect(kSquareAt.x, kSquareAt.y, 2 * kSide, 2 * kSide)},
    {"a node moved off screen redraws up to the screen's edge",
     [](Screen& s, HeadlessApp&) { s.square->setPosition(-100.f, kSquareAt.y); },
     Rect(0.f, kSquareAt.y, kSquareAt.x + kSide, 2 * kSide)},
    {"a scene change draws whole", [](Screen&, HeadlessApp& app) { app.director().replaceScene(Scene::create()); },
     std::nullopt},
    {"a touch draws whole",
     [](Screen&, HeadlessApp& app) {
         app.touchDown({5.f, 5.f});
     },
     std::nullopt},
    {"a new clear colour draws whole",
     [](Screen&, HeadlessApp& app) {
         app.director().setClearColor({0.5f, 0.f, 0.f, 1.f});
     },
     std::nullopt},
    {"a crowd of changed nodes draws whole",
     [](Screen& s, HeadlessApp&) {
         for (int i = 0; i < kCrowd; ++i) {
             Node* node = square({static_cast<float>(i), 0.f});
             s.square->addChild(node);
         }
         for (const auto& node : s.square->getChildren()) node->setRotation(1.f);
     },
     std::nullopt},
};

class PartialRedrawScreen : public ::testing::Test {
protected:
    PartialRedrawScreen() {
        app_.director().setDrawOnChange(true);
        screen_.scene = Scene::create();
        // The backdrop fills the visible area, so a limit that took in unchanged nodes would grow
        // to the whole screen and fail the upper bounds.
        DrawNode* backdrop = DrawNode::create();
        const Size visible = app_.director().getVisibleSize();
        backdrop->drawSolidRect({}, {visible.width, visible.height}, {0.f, 0.f, 1.f, 1.f});
        screen_.scene->addChild(backdrop);
        screen_.square = square(kSquareAt);
        screen_.child = square({0.f, kSide});
        screen_.square->addChild(screen_.child);
        screen_.scene->addChild(screen_.square);
        screen_.empty = Node::create();
        screen_.scene->addChild(screen_.empty);
        app_.run(screen_.scene);
        // The first drawing of the scene has to be over before a test starts counting, or its
        // frame would be mistaken for the change's.
        app_.frames(2);
    }

    HeadlessApp app_;
    Screen screen_;
};

// Takes `WithParamInterface` rather than `TestWithParam` because the fixture already derives from
// `Test`, which must be a base only once.
class PartialRedraw : public PartialRedrawScreen, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PartialRedraw, LimitsTheFrameToWhatChanged) {
    const DamageCase& c = GetParam();
    const std::uint64_t before = app_.director().getDrawnFrameCount();
    c.change(screen_, app_);
    app_.frames(1);
    // Stops here if nothing was drawn, as the damage read next would then belong to an earlier
    // frame.
    ASSERT_EQ(app_.director().getDrawnFrameCount(), before + 1) << "the change is drawn in the next frame";
    const std::optional<Rect> damage = app_.director().getLastDamage();
    if (!c.covered) {
        EXPECT_FALSE(damage.has_value()) << "drawn whole";
        return;
    }
    ASSERT_TRUE(damage.has_value()) << "drawn in part";
    // The damage must hold all of `want` and pass it by no more than the slack. Every case leaves
    // the slack at 0, so the two sets of checks together ask for an exact match.
    const Rect& want = *c.covered;
    EXPECT_LE(damage->minX(), want.minX());
    EXPECT_LE(damage->minY(), want.minY());
    EXPECT_GE(damage->maxX(), want.maxX());
    EXPECT_GE(damage->maxY(), want.maxY());
    EXPECT_GE(damage->minX(), want.minX() - c.slack) << "no more than what changed";
    EXPECT_GE(damage->minY(), want.minY() - c.slack);
    EXPECT_LE(damage->maxX(), want.maxX() + c.slack);
    EXPECT_LE(damage->maxY(), want.maxY() + c.slack);
}

INSTANTIATE_TEST_SUITE_P(Table, PartialRedraw, ::testing::ValuesIn(kCases), testnames::ByName());

TEST_F(PartialRedrawScreen, AChangeThatCoversNoPixelDrawsNoFrame) {
    const std::uint64_t before = app_.director().getDrawnFrameCount();
    // The node does move, but it draws nothing before or after, so there is no area to redraw. The
    // empty `timeUntilWork` shows that the move is not kept waiting for a later frame.
    screen_.empty->setPosition(kMovedTo);
    app_.frames(1);
    EXPECT_EQ(app_.director().getDrawnFrameCount(), before);
    EXPECT_EQ(app_.director().timeUntilWork(), std::nullopt) << "and leaves nothing to do";
}

TEST_F(PartialRedrawScreen, EachFrameOfAMoveRedrawsOnlyTheStepItTook) {
    // 60 points in one second are one point in each frame of 1/60 s, so a frame's damage is about
    // 11 wide, under the limit of 12. Damage gathered from the start of the move would pass that
    // limit within a few frames.
    screen_.square->runAction(MoveBy::create(seconds(1.0), {60.f, 0.f}));
    for (int frame = 0; frame < 10; ++frame) {
        app_.frames(1);
        const std::optional<Rect> damage = app_.director().getLastDamage();
        ASSERT_TRUE(damage.has_value());
        // A step of one point a frame: the square's width and the step.
        EXPECT_LE(damage->size.width, kSide + 2.f);
        EXPECT_LE(damage->size.height, 2 * kSide);
    }
}

}  // namespace
