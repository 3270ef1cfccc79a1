// Hearts and intimacy gauge: the heart recovery clock of every scene, the intimacy of the heroine in
// view with its recorded maximum, the gauge bar's animation and the pick slider with its flying hearts.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"

namespace {

constexpr const char* kHeartNumKey = "heartGaugeNum";
constexpr const char* kHeartLimitKey = "nowHeartLimit";
constexpr const char* kRecoveryTimeKey = "heartGaugeRecoveryTime";
constexpr const char* kIntimacyKeyPrefix = "characterIntimacyGauge";
constexpr const char* kMaxIntimacyKeyPrefix = "characterMaxIntimacy_";

constexpr int kFullGaugeCountdown = 0;

constexpr const char* kTag = "Hearts";

// The bar moves at most one point a tick; the number shows the whole percentage in decimal.
constexpr float kGaugeStep = 1.0f;
constexpr int kDecimalBase = 10;
constexpr int kMaxTens = 10;
constexpr float kPercentMarkRise = 2.0f;

constexpr const char* kPickSliderLayout = "res/pickSlider.csb";
constexpr const char* kMovingHeartLayout = "res/movingHeart.csb";
constexpr const char* kLayoutPanel = "Node_1";
constexpr const char* kLoveNameSprite = "imgLoveName";
constexpr const char* kHeartSprite = "bg_meter03_1";
constexpr const char* kMoveInAnimation = "moveIn";
constexpr const char* kFadeOutAnimation = "FadeOut";
constexpr const char* kScalingAnimation = "scaling";
constexpr const char* kSlideTextFrame = "SlideAnimation/text_%s.png";
constexpr const char* kLoweringHeartFrame = "SlideAnimation/heart_dawn.png";
// Indexed by the sign of the change plus one.
constexpr std::array<const char*, 3> kSlideWords = {"down", "keep", "up"};

constexpr int kPickSliderDepth = 111;
constexpr int kPickSliderTag = 5505;
constexpr int kPickHeartDepth = 130;
constexpr int kPickHeartTag = 8000;
constexpr int kMovingHeartDepth = 131;
constexpr int kMovingHeartTag = 8001;

// Heart i of a pick slide sits 46 * i right of the banner's text and grows for 0.35 * i s, so the
// hearts leave one after another.
constexpr float kHeartRowOffset = -20.0f;
constexpr float kHeartSpacing = 46.0f;
constexpr double kHeartLaunchStepSeconds = 0.35;
constexpr float kHeartLaunchScale = 1.0f;
constexpr double kHeartFlightSeconds = 1.0;
constexpr float kHeartArrivalScale = 0.01f;

// The single heart rises from the bottom centre, then dives to its target.
constexpr engine::Vec2 kMovingHeartStart{320.0f, 0.0f};
constexpr engine::Vec2 kMovingHeartTop{320.0f, 500.0f};
constexpr double kMovingHeartRiseSeconds = 1.5;
constexpr double kMovingHeartDiveSeconds = 0.46;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// A layout added to the scene with its timeline bound to it. The panel is its "Node_1".
struct AnimatedLayout {
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Timeline> timeline;
    engine::Node* panel = nullptr;
};

// Empty (and logged) when the layout, its panel or its animations cannot be read.
AnimatedLayout addAnimatedLayout(Common& scene, const char* layout, int depth, int tag) {
    AnimatedLayout added{engine::LayoutLoader::load(layout), engine::Timeline::create(layout)};
    if (added.root && added.timeline) added.panel = Common::findByName(added.root.get(), kLayoutPanel);
    if (!added.panel) {
        engine::Log::error(kTag, "%s: no \"%s\" or no animations; left out", layout, kLayoutPanel);
        return {};
    }
    scene.addChild(added.root.get(), depth, tag);
    added.timeline->runOn(added.root.get());
    return added;
}

// Timeline callbacks borrow their own tree (it runs them only while it is alive); holding it would
// keep it alive for ever.
void fadeOutAndRemove(engine::Node* root, engine::Timeline* timeline) {
    timeline->setAnimationEndCallback(kFadeOutAnimation, [root] { root->removeFromParent(); });
    timeline->play(kFadeOutAnimation, false);
}

// Where the bar sits, in the space of `space`; `fallback` when the scene has no bar.
engine::Vec2 gaugePointIn(const Common& scene, const engine::Node& space, engine::Vec2 fallback) {
    const engine::ProgressTimer* gauge = scene.intimacyGauge;
    if (!gauge) {
        engine::Log::warning(kTag, "no intimacy gauge on this scene; the heart stays where it is");
        return fallback;
    }
    const engine::Node* parent = gauge->getParent();
    if (!parent) return gauge->getPosition();
    return space.convertToNodeSpace(parent->convertToWorldSpace(gauge->getPosition()));
}

// Heart i of a pick slide: grows, pulses, then flies into the bar while shrinking. The last one
// fades the banner out as it leaves and starts the bar animation when it arrives.
void sendPickHeart(Common& scene, const AnimatedLayout& slider, engine::Vec2 position, int i, bool last,
                   bool lowering) {
    const AnimatedLayout heart = addAnimatedLayout(scene, kMovingHeartLayout, kPickHeartDepth, kPickHeartTag);
    if (!heart.panel) {
        if (last) {
            fadeOutAndRemove(slider.root.get(), slider.timeline.get());
            scene.scheduleHeartGaugeAnimation();
        }
        return;
    }
    engine::Node* node = heart.panel;
    engine::Node* root = heart.root.get();
    engine::Timeline* timeline = heart.timeline.get();
    node->setPosition(position);
    if (lowering)
        Common::setSpriteFrame(kLoweringHeartFrame,
                               dynamic_cast<engine::Sprite*>(Common::findByName(node, kHeartSprite)));

    timeline->setAnimationEndCallback(kScalingAnimation, [&scene, slider, root, node, last] {
        if (last) fadeOutAndRemove(slider.root.get(), slider.timeline.get());
        const engine::Duration flight = engine::seconds(kHeartFlightSeconds);
        node->runAction(engine::Sequence::create(
            {engine::Group::create(
                 {engine::Ease::create(engine::MoveTo::create(flight, gaugePointIn(scene, *root, node->getPosition())),
                                       engine::easing::quinticOut()),
                  engine::ScaleTo::create(flight, kHeartArrivalScale)}),
             engine::Call::create([&scene, root, last] {
                 if (last) scene.scheduleHeartGaugeAnimation();
                 root->removeFromParent();
             })}));
    });
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(engine::seconds(kHeartLaunchStepSeconds * i), kHeartLaunchScale),
         engine::Call::create([timeline] { timeline->play(kScalingAnimation, false); })}));
}

}  // namespace

bool Common::recoverHeartOneSecond() {
    const int limit = store().getInt(kHeartLimitKey);
    const int countdown = store().getInt(kRecoveryTimeKey) - 1;
    if (countdown > 0) {
        store().setInt(kRecoveryTimeKey, countdown);
    } else {
        store().setInt(kHeartNumKey, std::min(store().getInt(kHeartNumKey) + 1, limit));
        store().setInt(kRecoveryTimeKey, kHeartRecoverySeconds);
    }
    const bool full = store().getInt(kHeartNumKey) >= limit;
    if (full) {
        store().setInt(kHeartNumKey, limit);
        store().setInt(kRecoveryTimeKey, kFullGaugeCountdown);
    }
    store().flush();
    return !full;
}

void Common::changeIntimacy(const std::string& intimacyName, const std::string& recordName, int delta) {
    const std::string key = kIntimacyKeyPrefix + intimacyName;
    const double value = store().getFloat(key) + delta;
    store().setFloat(key, std::clamp(value, double{kIntimacyMin}, double{kIntimacyMax}));
    const int reached = static_cast<int>(store().getFloat(key));
    const std::string recordKey = kMaxIntimacyKeyPrefix + recordName;
    if (store().getInt(recordKey) < reached) store().setInt(recordKey, reached);
    store().flush();
}

float Common::getIntimacy(const std::string& name) {
    return static_cast<float>(store().getFloat(kIntimacyKeyPrefix + name));
}

void Common::updateHeartTime(float) {
    // The friends tab runs the same recovery with its own clock and icons.
    if (GameManager::getInstance()->currentScene == kSceneFriends) return;
    if (!recoverHeartOneSecond()) unschedule(kHeartTimeTimer);
}

void Common::updateHeartGaugeNum(int delta) {
    changeIntimacy(getCharacterName(currentCharaId), currentCharaName, delta);
}

void Common::scheduleHeartGaugeAnimation() {
    schedule(
        kHeartGaugeAnimationTimer, [this](float dt) { updateHeartGaugeAnimation(dt); },
        engine::seconds(kHeartGaugeAnimationInterval), engine::Node::kRepeatForever,
        engine::seconds(kHeartGaugeAnimationDelay));
}

void Common::updateHeartGaugeAnimation(float) {
    if (!intimacyGauge) {
        engine::Log::warning(kTag, "gauge animation on a scene without an intimacy gauge; stopped");
        unschedule(kHeartGaugeAnimationTimer);
        return;
    }
    // The bar cannot leave 0..100, so a target outside would never be reached.
    const float target = std::clamp(getIntimacy(getCharacterName(currentCharaId)), kIntimacyMin, kIntimacyMax);
    const float shown = intimacyGauge->getPercentage();
    // Never past the target: a fractional intimacy would otherwise swing the bar to and fro for ever.
    const float next = std::clamp(target, shown - kGaugeStep, shown + kGaugeStep);
    if (next == shown) unschedule(kHeartGaugeAnimationTimer);
    intimacyGauge->setPercentage(next);
    const int value = static_cast<int>(intimacyGauge->getPercentage());
    updateHeartGaugeNumImage(value / kDecimalBase, value % kDecimalBase);
}

void Common::updateHeartGaugeNumImage(int tens, int ones) {
    tens = std::min(tens, kMaxTens);
    auto* number = dynamic_cast<engine::Label*>(intimacyGaugeSprites[kGaugeNumberLabel]);
    if (number) number->setString(tens == 0 ? std::to_string(ones) : std::to_string(tens) + std::to_string(ones));
    for (int digit : {kGaugeTensSprite, kGaugeOnesSprite}) {
        if (engine::Node* sprite = intimacyGaugeSprites[static_cast<std::size_t>(digit)]) sprite->setVisible(false);
    }
    engine::Node* percent = intimacyGaugeSprites[kGaugePercentSprite];
    if (number && percent) {
        const engine::Vec2 at = number->getPosition();
        percent->setPosition(at.x + number->getContentSize().width / 2, at.y + kPercentMarkRise);
    }
}

void Common::createPickSlide(int delta) {
    const AnimatedLayout slider = addAnimatedLayout(*this, kPickSliderLayout, kPickSliderDepth, kPickSliderTag);
    auto* loveName = slider.panel ? dynamic_cast<engine::Sprite*>(findByName(slider.panel, kLoveNameSprite)) : nullptr;
    if (!loveName) {
        engine::Log::error(kTag, "%s: no \"%s\"; the bar follows the change without the banner", kPickSliderLayout,
                           kLoveNameSprite);
        if (slider.root) slider.root->removeFromParent();
        if (delta != 0) scheduleHeartGaugeAnimation();
        return;
    }
    const int sign = (delta > 0) - (delta < 0);
    loveName->setSpriteFrame(engine::formatText(kSlideTextFrame, kSlideWords[static_cast<std::size_t>(sign + 1)], 1));

    engine::Node* root = slider.root.get();
    engine::Node* panel = slider.panel;
    engine::Timeline* timeline = slider.timeline.get();
    timeline->setAnimationEndCallback(kMoveInAnimation, [this, root, panel, loveName, timeline, delta] {
        const int count = std::abs(delta);
        if (count == 0) {
            fadeOutAndRemove(root, timeline);
            return;
        }
        // The hearts hold the banner: the last one fades it out.
        const AnimatedLayout held{root, timeline, panel};
        const engine::Vec2 row =
            panel->getPosition() + engine::Vec2(loveName->getContentSize().width / 2 + kHeartRowOffset, 0.0f);
        for (int i = 1; i <= count; ++i) {
            sendPickHeart(*this, held, row + engine::Vec2(kHeartSpacing * static_cast<float>(i), 0.0f), i, i == count,
                          delta < 0);
        }
    });
    timeline->play(kMoveInAnimation, false);
}

void Common::createMovingHeart(int, engine::Vec2 target) {
    const AnimatedLayout heart = addAnimatedLayout(*this, kMovingHeartLayout, kMovingHeartDepth, kMovingHeartTag);
    if (!heart.panel) {
        scheduleHeartGaugeAnimation();
        return;
    }
    heart.panel->setPosition(kMovingHeartStart);
    heart.panel->runAction(
        engine::Sequence::create({engine::MoveTo::create(engine::seconds(kMovingHeartRiseSeconds), kMovingHeartTop),
                                  engine::MoveTo::create(engine::seconds(kMovingHeartDiveSeconds), target)}));
    engine::Node* root = heart.root.get();
    heart.timeline->setAnimationEndCallback(kScalingAnimation, [this, root] {
        scheduleHeartGaugeAnimation();
        root->removeFromParent();
    });
    heart.timeline->play(kScalingAnimation, false);
}
