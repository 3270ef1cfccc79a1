/*
 * Builds a single scene out of small helper functions and hands it to the Director. Launching
 * registers the picture folders, makes sure there is a view and fixes the design resolution, and
 * only then builds the scene, because the helpers load pictures and place everything by the
 * visible size. Each helper adds its own nodes to the scene; the spark emitter is also returned,
 * since it gets a pulsing action and is the node that taps send across the screen.
 */
#include "tools/demo/DemoApplication.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeyListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

constexpr const char* kTag = "Demo";
// Run as `engine_demo --res tools/demo` the pictures are in res/; run from the checkout's root (the
// `mivane` program before the game is assembled) they are in tools/demo/res/.
constexpr const char* kSearchPaths[] = {"res", "tools/demo/res"};
constexpr const char* kBackdrop = "demo/backdrop.jpg";
constexpr const char* kGlow = "demo/glow.png";
constexpr const char* kTitleFont = "demo/title.fnt";
constexpr const char* kTitle = "こんにちは、エンジン";
constexpr const char* kBody = "ひらがな・カタカナ・漢字の表示テスト。\n画面をタップすると光が動きます。";
constexpr float kBodySize = 28.f;
constexpr float kBodyWidth = 560.f;
constexpr int kOrbitCount = 12;
constexpr float kOrbitRadius = 180.f;
constexpr float kTitleTop = 120.f;
constexpr float kBodyTop = 240.f;
constexpr float kStarOuter = 90.f;
constexpr float kStarInner = 38.f;
constexpr int kStarPoints = 5;
constexpr Color4F kStarFill{1.f, 0.85f, 0.3f, 0.9f};
constexpr Color4F kStarBorder{0.5f, 0.2f, 0.1f, 1.f};
constexpr float kStarBorderWidth = 4.f;
constexpr Duration kSpinTime = seconds(8);
constexpr Duration kPulseTime = seconds(0.6);
constexpr Duration kGlideTime = seconds(0.4);
constexpr float kPulseScale = 1.4f;
constexpr int kParticleCount = 150;

// The angle is in radians and runs anticlockwise from the right, with y pointing up: radius 180 at
// angle 0 gives the centre plus (180, 0).
Vec2 onCircle(Vec2 centre, float radius, float angle) {
    return centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
}

void addBackdrop(Scene& scene, Size visible) {
    Sprite* backdrop = Sprite::create(kBackdrop);
    backdrop->setAnchorPoint({0.f, 0.f});
    const Size picture = backdrop->getContentSize();
    // Guards the divisions against a picture without a size, which keeps its own scale. Width and
    // height are scaled separately, so the picture fills the view exactly but may be stretched:
    // 320 wide in a view of 640 gives a scale of 2 across, whatever the scale upwards is.
    if (picture.width > 0.f && picture.height > 0.f) {
        backdrop->setScaleX(visible.width / picture.width);
        backdrop->setScaleY(visible.height / picture.height);
    }
    scene.addChild(backdrop, -1);
}

void addTexts(Scene& scene, Size visible) {
    Label* title = Label::createWithBMFont(kTitleFont, kTitle, TextHAlignment::Center);
    title->setAnchorPoint({0.5f, 0.5f});
    // Positions count from the bottom, so the distance from the top is subtracted: in a view 960
    // high the title's centre is at 840 and the body's at 720.
    title->setPosition(visible.width / 2.f, visible.height - kTitleTop);
    scene.addChild(title);

    Label* body = Label::createWithTTF(kBody, "", kBodySize, {}, TextHAlignment::Center);
    body->setMaxLineWidth(kBodyWidth);
    body->setAnchorPoint({0.5f, 0.5f});
    body->setPosition(visible.width / 2.f, visible.height - kBodyTop);
    scene.addChild(body);
}

void addStar(Scene& scene, Vec2 centre) {
    // Outer and inner corners alternate, hence two for each point of the star. They are laid out
    // around (0, 0) and the node is moved to the centre afterwards, so that the rotation turns the
    // star on the spot.
    std::array<Vec2, kStarPoints * 2> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Starts at a quarter turn so that one point faces straight up, then steps by 36 degrees:
        // corner 0 is at 90 degrees on the outer radius, corner 1 at 126 degrees on the inner one.
        const float angle =
            std::numbers::pi_v<float> / 2.f + static_cast<float>(i) * std::numbers::pi_v<float> / kStarPoints;
        corners[i] = onCircle({}, i % 2 == 0 ? kStarOuter : kStarInner, angle);
    }
    DrawNode* star = DrawNode::create();
    star->drawPolygon(corners, kStarFill, kStarBorderWidth, kStarBorder);
    star->setPosition(centre);
    star->runAction(RepeatForever::create(RotateBy::create(kSpinTime, 360.f)));
    scene.addChild(star);
}

void addOrbit(Scene& scene, Vec2 centre) {
    // An empty node carries the ring: turning it moves all the glows together, and none needs an
    // action of its own. It turns against the star.
    Node* orbit = Node::create();
    orbit->setPosition(centre);
    for (int i = 0; i < kOrbitCount; ++i) {
        Sprite* glow = Sprite::create(kGlow);
        const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kOrbitCount;
        glow->setPosition(onCircle({}, kOrbitRadius, angle));
        // Shades the ring from glow to glow: the last, i = 11, gets green 230 and blue 90. Green
        // would pass 255 from i = 14 and wrap in the cast, so a kOrbitCount above 14 needs other
        // steps.
        glow->setColor({255, static_cast<std::uint8_t>(120 + 10 * i), static_cast<std::uint8_t>(255 - 15 * i)});
        orbit->addChild(glow);
    }
    orbit->runAction(RepeatForever::create(RotateBy::create(kSpinTime, -360.f)));
    scene.addChild(orbit);
}

ParticleSystem* addSparks(Scene& scene, Vec2 at) {
    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(kParticleCount);
    sparks->setDuration(ParticleSystem::kDurationInfinity);
    // Rate, life and kParticleCount belong together: 60 a second living up to 2.5 seconds are at
    // most about 150 alive at once. Raising the rate or the life calls for a larger count.
    sparks->setEmissionRate(60.f);
    sparks->setLife(2.f);
    sparks->setLifeVar(0.5f);
    sparks->setAngle(90.f);
    sparks->setAngleVar(40.f);
    sparks->setSpeed(120.f);
    sparks->setSpeedVar(40.f);
    sparks->setStartSize(24.f);
    sparks->setEndSize(4.f);
    sparks->setStartColor({1.f, 0.8f, 0.4f, 1.f});
    sparks->setEndColor({1.f, 0.3f, 0.6f, 0.f});
    sparks->setBlendMode(BlendMode::Additive);
    sparks->setTexture(TextureCache::instance().texture(kGlow));
    sparks->setPosition(at);
    scene.addChild(sparks);
    return sparks;
}

void listen(Scene& scene, Node& follower) {
    TouchListener* touches = TouchListener::create();
    // Accepts a touch wherever it starts; the move waits until the finger is lifted and goes to
    // that last place.
    touches->onTouchBegan = [](const Touch&) { return true; };
    // Holds a bare reference, so the follower must live as long as the listener. Here it is a
    // child of the same scene that the listener is registered with.
    touches->onTouchEnded = [&follower](const Touch& touch) {
        // Without this a second tap during a glide would leave two moves pulling at the position.
        follower.stopAllActions();
        follower.runAction(Ease::create(MoveTo::create(kGlideTime, touch.getLocation()), easing::sineOut()));
    };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(touches, &scene);

    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode key) {
        if (key == KeyCode::Back) Log::info(kTag, "back key");
    };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(keys, &scene);
}

Scene* makeScene() {
    Scene* scene = Scene::create();
    const Size visible = Director::instance().getVisibleSize();
    // Lies 90 below the middle of the view, which keeps the ring clear of the texts: at a height
    // of 960 the centre is at 390 and the ring's glows reach up to 570, under the body text at
    // 720.
    const Vec2 centre(visible.width / 2.f, visible.height / 2.f - kOrbitRadius / 2.f);
    addBackdrop(*scene, visible);
    addTexts(*scene, visible);
    addOrbit(*scene, centre);
    addStar(*scene, centre);
    ParticleSystem* sparks = addSparks(*scene, centre);
    sparks->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(kPulseTime, kPulseScale), ScaleTo::create(kPulseTime, 1.f)})));
    listen(*scene, *sparks);
    return scene;
}

}  // namespace

bool DemoApplication::onLaunch() {
    for (const char* path : kSearchPaths) FileSystem::instance().addSearchPath(path);
    Director& director = Director::instance();
    // A view that is already set is kept; a window is opened only when there is none.
    if (!director.getView()) {
        director.setView(std::make_unique<View>("Engine demo", Application::kDesignSize));
    }
    director.getView()->setDesignResolution(Application::kDesignSize, ResolutionPolicy::FixedWidth);
    director.runWithScene(makeScene());
    return true;
}

}  // namespace engine
