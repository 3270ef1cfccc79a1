// The intimacy gauge on a headless scene: the bar's animation, its number, the pick slider and its
// flying hearts, over the shipped layouts and sheets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogRecorder.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

// The id is turned into the name "Itsuki" by getCharacterName, so the tests read and write the
// settings keys that end in that name.
constexpr int kItsuki = 2;
// Advancing by this much runs the bar's callback once, which lets a test count its steps.
constexpr double kTick = Common::kHeartGaugeAnimationInterval;
// A heart's flight is noticed by looking once per frame, so this is the unit of error for measured
// times.
constexpr double kFrame = engine::Director::kDefaultFrameInterval;
// Any picture ten cells wide serves as the number's digit atlas.
constexpr const char* kDigitPicture = "res/image_plists/slideAnimation.png";
// The percent mark's expected place is worked out from this width, so it has to be the same width
// the label is created with.
constexpr float kDigitWidth = 12.f;
constexpr float kDigitHeight = 20.f;
const engine::Vec2 kNumberAt{400.f, 1000.f};
// The bar sits inside a moved holder, so its own position is not where it is on screen.
const engine::Vec2 kGaugeHolderAt{50.f, 40.f};
// In the holder's coordinates. On screen the bar is at (50 + 100, 40 + 900) = (150, 940), so a
// heart aimed at the raw position would miss it by the holder's offset.
const engine::Vec2 kGaugeAt{100.f, 900.f};

// These tags and depths repeat what the layer gives its slider and hearts. The tests find the
// nodes by tag, so a tag changed on one side makes the lookups come back empty.
constexpr int kSliderTag = 5505;
constexpr int kSliderDepth = 111;
constexpr int kHeartTag = 8000;
constexpr int kHeartDepth = 130;
constexpr int kSingleHeartTag = 8001;
constexpr int kSingleHeartDepth = 131;

// Fixture that shows a Common layer and drives it by simulated time. A test usually builds the
// gauge, writes the stored intimacy, calls a member of the layer, then advances the clock and
// looks at the bar, the number and the tagged children. The stored value is the target and the bar
// is only its picture, so the two may differ until the animation has caught up.
class HeartGaugeSceneTest : public scenetest::SceneTest {
protected:
    // Both the id and the name are set because updateHeartGaugeNum uses the id to find the value
    // and the name to find the record.
    HeartGaugeSceneTest() {
        layer_ = show<Common>(0);
        layer_->currentCharaId = kItsuki;
        layer_->currentCharaName = Common::getCharacterName(kItsuki);
    }

    // The bar, its two hidden digits, the percent mark and the number, as the talk room builds them.
    void buildGauge(float shown) {
        holder_ = engine::Node::create();
        holder_->setPosition(kGaugeHolderAt);
        layer_->addChild(holder_);
        gauge_ = engine::ProgressTimer::create(engine::Sprite::create());
        gauge_->setPosition(kGaugeAt);
        gauge_->setPercentage(shown);
        holder_->addChild(gauge_);
        for (int k : {Common::kGaugeTensSprite, Common::kGaugeOnesSprite, Common::kGaugePercentSprite}) {
            layer_->intimacyGaugeSprites[k] = engine::Sprite::create();
            layer_->addChild(layer_->intimacyGaugeSprites[k]);
        }
        number_ = engine::Label::createWithCharMap(kDigitPicture, kDigitWidth, kDigitHeight, U'0');
        number_->setPosition(kNumberAt);
        layer_->addChild(number_);
        // The number label shares the array with the digit sprites and the percent mark.
        // updateHeartGaugeNumImage finds its parts there, so the slots must be filled before it
        // runs.
        layer_->intimacyGaugeSprites[Common::kGaugeNumberLabel] = number_;
        // The animation looks for the bar through this pointer. A test that skips buildGauge gets
        // the warning about a missing gauge instead.
        layer_->intimacyGauge = gauge_;
    }
    // Writes the key directly, with no clamping and no change to the record, so a case can store
    // 150 or -5.
    void storeIntimacy(double value) { store().setFloat("characterIntimacyGaugeItsuki", value); }
    bool animating() const { return layer_->isScheduled(Common::kHeartGaugeAnimationTimer); }
    void advance(double seconds) { app().advance(engine::seconds(seconds)); }

    // The layer's children with a tag, in the order they were added.
    std::vector<engine::Node*> childrenTagged(int tag) const {
        std::vector<engine::Node*> found;
        for (const auto& child : layer_->getChildren())
            if (child->getTag() == tag) found.push_back(child.get());
        return found;
    }
    // Gives an empty string when the node is not found, is not a sprite or has no frame, so a
    // wrong layout fails the comparison instead of dereferencing null.
    static std::string frameOf(engine::Node* node, std::string_view name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(Common::findByName(node, name));
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    }
    // The "Node_1" of each pick heart, kept alive so its last position can be read after removal.
    std::vector<engine::RefPtr<engine::Node>> heartPanels() const {
        std::vector<engine::RefPtr<engine::Node>> panels;
        for (engine::Node* heart : childrenTagged(kHeartTag)) panels.emplace_back(Common::findByName(heart, "Node_1"));
        return panels;
    }
    // Frames until the slider's banner has moved in and sent its hearts.
    void untilMovedIn() {
        // The limit of 120 frames keeps a slider that never arrives from hanging the run. A fatal
        // assertion in a helper leaves only the helper, so the calling test goes on to its own
        // checks.
        for (int frame = 0; frame < 120 && !sliderMovedIn(); ++frame) app().frames();
        ASSERT_TRUE(sliderMovedIn()) << "the slider never finished moving in";
    }
    // Three signs end the wait: the slider is gone, hearts have appeared, or the banner has begun
    // to fade. The last one is needed for a change of 0, which sends no heart. The test for an
    // empty list comes first because front() needs an element.
    bool sliderMovedIn() const {
        const std::vector<engine::Node*> sliders = childrenTagged(kSliderTag);
        return sliders.empty() || !childrenTagged(kHeartTag).empty() ||
               Common::findByName(sliders.front(), "Node_1")->getOpacity() < 255;
    }

    // Plain pointers for looking at the nodes, which are held by their parents. The last three
    // stay null until buildGauge runs.
    Common* layer_ = nullptr;
    engine::Node* holder_ = nullptr;
    engine::ProgressTimer* gauge_ = nullptr;
    engine::Label* number_ = nullptr;
};

// The bar's steps from a shown value toward the stored one, one tick at a time.
struct AnimationCase {
    const char* name;
    float shown;
    // May lie outside 0 to 100; the bar is then expected to stop at the nearer end.
    double stored;
    std::vector<float> bars;  // the bar after each tick; the tick after the last stops the clock
    // The label's text once the clock has stopped, with the fraction dropped: 58.5 reads "58".
    const char* number;
};

class HeartGaugeAnimationTest : public HeartGaugeSceneTest, public ::testing::WithParamInterface<AnimationCase> {};

// With 57 shown and 59 stored, the ticks give 58 and then 59, and the clock still runs after the
// second. The third tick finds nothing left to do and stops it. Checking the clock on each tick
// tells a bar that is merely right from one that also stops at the right time.
TEST_P(HeartGaugeAnimationTest, BarStepsToTheStoredValueAndStops) {
    const AnimationCase& c = GetParam();
    buildGauge(c.shown);
    storeIntimacy(c.stored);

    layer_->scheduleHeartGaugeAnimation();
    // Stops one tick short of the delay, so the first advance in the loop lands on the first
    // callback.
    advance(Common::kHeartGaugeAnimationDelay - kTick);
    for (std::size_t tick = 0; tick < c.bars.size(); ++tick) {
        advance(kTick);
        EXPECT_FLOAT_EQ(gauge_->getPercentage(), c.bars[tick]) << "tick " << tick + 1;
        // Fatal, because the remaining steps mean nothing once the clock has stopped.
        ASSERT_TRUE(animating()) << "stopped early, on tick " << tick + 1;
    }
    advance(kTick);
    // An empty list means the bar began on its target, so the value it was built with must still
    // be there.
    const float last = c.bars.empty() ? c.shown : c.bars.back();
    EXPECT_FALSE(animating()) << "the tick that finds the bar on the stored value stops the clock";
    EXPECT_FLOAT_EQ(gauge_->getPercentage(), last);
    EXPECT_EQ(number_->getString(), c.number);
    advance(1.0);
    EXPECT_FLOAT_EQ(gauge_->getPercentage(), last) << "a stopped bar stays";
}

// A step is one point, shortened when less is left: from 57 toward 58.5 the bar goes to 58 and
// then moves half a point. Stored values of 150 and -5 are treated as 100 and 0, so the bar can
// reach its target and the clock can stop.
INSTANTIATE_TEST_SUITE_P(
    Steps, HeartGaugeAnimationTest,
    ::testing::Values(AnimationCase{"Up57To59", 57.f, 59.0, {58.f, 59.f}, "59"},
                      AnimationCase{"Down3To1", 3.f, 1.0, {2.f, 1.f}, "1"},
                      AnimationCase{"UpToHundred", 98.f, 100.0, {99.f, 100.f}, "100"},
                      AnimationCase{"DownToZero", 2.f, 0.0, {1.f, 0.f}, "0"},
                      AnimationCase{"StoredAboveHundredStopsAtHundred", 99.f, 150.0, {100.f}, "100"},
                      AnimationCase{"StoredBelowZeroStopsAtZero", 1.f, -5.0, {0.f}, "0"},
                      AnimationCase{"FractionalValueIsNotOvershot", 57.f, 58.5, {58.f, 58.5f}, "58"},
                      AnimationCase{"BarAtTheValueStopsAtOnce", 40.f, 40.0, {}, "40"}),
    testnames::ByName());

// The target is read again on each tick, not fixed when the animation is scheduled. The bar has
// gone from 10 to 11 on its way to 12 when the value drops to 9, so it turns round and takes 10
// and 9 without being scheduled again.
TEST_F(HeartGaugeSceneTest, ChangeWhileRunningIsFollowedInTheSameRun) {
    buildGauge(10.f);
    storeIntimacy(12.0);
    layer_->scheduleHeartGaugeAnimation();
    advance(Common::kHeartGaugeAnimationDelay);
    EXPECT_FLOAT_EQ(gauge_->getPercentage(), 11.f);

    layer_->updateHeartGaugeNum(-3);
    for (float expected : {10.f, 9.f}) {
        advance(kTick);
        EXPECT_FLOAT_EQ(gauge_->getPercentage(), expected);
    }
    advance(kTick);
    EXPECT_FALSE(animating());
    EXPECT_EQ(number_->getString(), "9");
}

// The member works on the heroine in view: the value under currentCharaId's name, the record under
// currentCharaName.
TEST_F(HeartGaugeSceneTest, GaugeNumChangesTheHeroineInViewClamped) {
    struct Case {
        double start;
        int delta;
        double stored;
        int record;
    };
    // The order of the cases matters. The first takes 98 + 5 to the cap of 100 and sets the record
    // to 100; the next two end at 0 and 57 and must leave that record standing.
    for (const Case& c : {Case{98.0, 5, 100.0, 100}, Case{1.0, -3, 0.0, 100}, Case{50.0, 7, 57.0, 100}}) {
        storeIntimacy(c.start);
        layer_->updateHeartGaugeNum(c.delta);
        EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeItsuki"), c.stored) << c.start << " + " << c.delta;
        EXPECT_EQ(store().getInt("characterMaxIntimacy_Itsuki"), c.record);
    }
    EXPECT_FALSE(store().contains("characterIntimacyGaugeMisaki"));

    // Only the name changes and the id still means Itsuki, so 57 + 1 = 58 is stored under Itsuki
    // while the record of 58 goes to Mayu.
    layer_->currentCharaName = "Mayu";
    layer_->updateHeartGaugeNum(1);
    EXPECT_EQ(store().getInt("characterMaxIntimacy_Mayu"), 58) << "the record follows currentCharaName";
    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeItsuki"), 58.0);
}

struct NumberCase {
    // Can be 10 for a full gauge. A larger value such as 12 still has to read "100".
    int tens;
    int ones;
    const char* text;
};

TEST_F(HeartGaugeSceneTest, NumberReadsTheValueAndThePercentMarkFollowsIt) {
    buildGauge(0.f);
    for (const NumberCase& c : {NumberCase{0, 0, "0"}, NumberCase{0, 7, "7"}, NumberCase{5, 9, "59"},
                                NumberCase{10, 0, "100"}, NumberCase{12, 0, "100"}}) {
        // Shown again before each case, so finding them hidden afterwards proves that this call
        // hid them.
        for (engine::Node* digit : {layer_->intimacyGaugeSprites[Common::kGaugeTensSprite],
                                    layer_->intimacyGaugeSprites[Common::kGaugeOnesSprite]})
            digit->setVisible(true);

        layer_->updateHeartGaugeNumImage(c.tens, c.ones);

        const std::string text = c.text;
        EXPECT_EQ(number_->getString(), text);
        EXPECT_FALSE(layer_->intimacyGaugeSprites[Common::kGaugeTensSprite]->isVisible());
        EXPECT_FALSE(layer_->intimacyGaugeSprites[Common::kGaugeOnesSprite]->isVisible());
        const engine::Vec2 mark = layer_->intimacyGaugeSprites[Common::kGaugePercentSprite]->getPosition();
        // The mark sits half the text's width to the right of the number's position. "7" puts it
        // at 400 + 12 / 2 = 406, "59" at 412 and "100" at 418.
        EXPECT_FLOAT_EQ(mark.x, kNumberAt.x + kDigitWidth * static_cast<float>(text.size()) / 2) << text;
        EXPECT_FLOAT_EQ(mark.y, kNumberAt.y + 2.f) << text;
    }
}

// A change of 0 still shows the banner, with its own text. With no heart to arrive, nothing starts
// the bar's animation.
TEST_F(HeartGaugeSceneTest, KeepSlideSendsNoHeartAndLeavesTheBarAlone) {
    buildGauge(30.f);
    storeIntimacy(30.0);
    layer_->createPickSlide(0);

    const std::vector<engine::Node*> sliders = childrenTagged(kSliderTag);
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_EQ(sliders.front()->getLocalZOrder(), kSliderDepth);
    EXPECT_EQ(frameOf(sliders.front(), "imgLoveName"), "SlideAnimation/text_keep.png");

    untilMovedIn();
    advance(2.0);
    EXPECT_TRUE(childrenTagged(kHeartTag).empty());
    EXPECT_TRUE(childrenTagged(kSliderTag).empty()) << "the slider removes itself after fading out";
    EXPECT_FALSE(animating());
}

// One heart per point, in a row 46 apart beside the banner's text, leaving 0.35 s apart, each
// flying into the bar; the bar starts moving only when the last one arrives.
struct SlideCase {
    const char* name;
    // The sign picks the banner's text and the heart's picture, and the size gives the number of
    // hearts.
    int delta;
    const char* text;
    const char* heartFrame;
};

class PickSlideHeartsTest : public HeartGaugeSceneTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PickSlideHeartsTest, HeartsRowUpFlyInOneAfterAnotherAndStartTheBar) {
    const SlideCase& c = GetParam();
    const int count = std::abs(c.delta);
    buildGauge(50.f);
    storeIntimacy(50.0);
    // This call stores the new value at once, while the bar still shows 50. The slider only
    // presents the change: had it applied the points again, the bar would end at 56 instead of 53
    // in the case of three.
    layer_->updateHeartGaugeNum(c.delta);
    layer_->createPickSlide(c.delta);
    engine::Node* slider = childrenTagged(kSliderTag).at(0);
    EXPECT_EQ(frameOf(slider, "imgLoveName"), c.text);

    untilMovedIn();
    const std::vector<engine::Node*> hearts = childrenTagged(kHeartTag);
    ASSERT_EQ(hearts.size(), static_cast<std::size_t>(count));
    const engine::Node* panel = Common::findByName(slider, "Node_1");
    // Measured after the move-in, when the banner is where the hearts line up. Heart i stands at
    // this x plus 46 * i, so the first is 46 - 20 = 26 beyond half the text's width.
    const float rowStart =
        panel->getPosition().x + Common::findByName(slider, "imgLoveName")->getContentSize().width / 2 - 20.f;
    // Taken before the flights begin. These references let the end position and scale be read
    // after the hearts have left the layer.
    const std::vector<engine::RefPtr<engine::Node>> panels = heartPanels();
    for (int i = 1; i <= count; ++i) {
        engine::Node* heart = hearts[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(heart->getLocalZOrder(), kHeartDepth);
        EXPECT_EQ(frameOf(heart, "bg_meter03_1"), c.heartFrame);
        const engine::Vec2 at = panels[static_cast<std::size_t>(i - 1)]->getPosition();
        EXPECT_FLOAT_EQ(at.x, rowStart + 46.f * static_cast<float>(i)) << "heart " << i;
        EXPECT_FLOAT_EQ(at.y, panel->getPosition().y) << "heart " << i;
    }

    // Frame by frame: when each heart starts its flight, and when it has gone.
    std::vector<double> leaves(panels.size(), -1.0);
    std::vector<engine::Vec2> starts;
    for (const auto& p : panels) starts.push_back(p->getPosition());
    const double begin = app().now().asSeconds();
    bool barStartedBeforeLastArrived = false;
    // The 10 simulated seconds are a way out for a heart that never arrives; the assertion after
    // the loop then reports it.
    while (!childrenTagged(kHeartTag).empty() && app().now().asSeconds() - begin < 10.0) {
        app().frames();
        for (std::size_t k = 0; k < panels.size(); ++k) {
            if (leaves[k] < 0 && !(panels[k]->getPosition() == starts[k])) leaves[k] = app().now().asSeconds();
        }
        // Looked at after each frame, so a bar set off by any heart but the last is caught while
        // others are still in flight.
        if (!childrenTagged(kHeartTag).empty() && animating()) barStartedBeforeLastArrived = true;
    }
    ASSERT_TRUE(childrenTagged(kHeartTag).empty()) << "every heart removes itself when it arrives";
    EXPECT_FALSE(barStartedBeforeLastArrived);
    EXPECT_TRUE(animating()) << "the last heart starts the bar";
    // Each departure is seen up to a frame late, hence the tolerance of two frames. With a single
    // heart there is no gap to measure and the loop does not run.
    for (std::size_t k = 1; k < leaves.size(); ++k)
        EXPECT_NEAR(leaves[k] - leaves[k - 1], 0.35, 2 * kFrame) << "heart " << k + 1;

    // The sum matters because hearts and bar have different parents: they must end at (150, 940),
    // not at the bar's own (100, 900).
    const engine::Vec2 gaugeOnScreen = kGaugeHolderAt + kGaugeAt;
    for (const auto& p : panels) {
        EXPECT_NEAR(p->getPosition().x, gaugeOnScreen.x, 1e-3);
        EXPECT_NEAR(p->getPosition().y, gaugeOnScreen.y, 1e-3);
        EXPECT_NEAR(p->getScale(), 0.01f, 1e-4);
    }

    advance(2.0);
    EXPECT_TRUE(childrenTagged(kSliderTag).empty()) << "the banner fades out with the last heart";
    EXPECT_FLOAT_EQ(gauge_->getPercentage(), 50.f + static_cast<float>(c.delta));
    EXPECT_FALSE(animating());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PickSlideHeartsTest,
    ::testing::Values(SlideCase{"UpThree", 3, "SlideAnimation/text_up.png", "SlideAnimation/heart.png"},
                      SlideCase{"DownTwo", -2, "SlideAnimation/text_down.png", "SlideAnimation/heart_dawn.png"},
                      SlideCase{"UpOne", 1, "SlideAnimation/text_up.png", "SlideAnimation/heart.png"}),
    testnames::ByName());

// buildGauge is not called, so the heart flies and starts the animation with no bar to move. The
// first tick has to warn and unschedule itself, or it would run for as long as the layer does.
TEST_F(HeartGaugeSceneTest, SlideOnASceneWithoutABarLogsAndCleansUp) {
    // Created before the slider so that it is listening when the warning comes.
    engine::testing::LogRecorder log;
    layer_->createPickSlide(1);
    advance(5.0);
    EXPECT_TRUE(childrenTagged(kHeartTag).empty());
    EXPECT_TRUE(childrenTagged(kSliderTag).empty());
    EXPECT_FALSE(animating()) << "the bar animation stops itself when there is no bar";
    EXPECT_TRUE(log.contains("no intimacy gauge", engine::LogLevel::Warning));
}

TEST_F(HeartGaugeSceneTest, SingleHeartRisesAndStartsTheBarWhenItsPulseEnds) {
    buildGauge(20.f);
    storeIntimacy(21.0);
    layer_->createMovingHeart(0, {100.f, 900.f});

    const std::vector<engine::Node*> hearts = childrenTagged(kSingleHeartTag);
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_EQ(hearts.front()->getLocalZOrder(), kSingleHeartDepth);
    // Holds the panel beyond the heart's removal, since its last position is read at the end.
    const engine::RefPtr<engine::Node> panel(Common::findByName(hearts.front(), "Node_1"));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(320.f, 0.f));
    EXPECT_FALSE(animating());

    for (int frame = 0; frame < 120 && !childrenTagged(kSingleHeartTag).empty(); ++frame) app().frames();
    EXPECT_TRUE(childrenTagged(kSingleHeartTag).empty());
    EXPECT_TRUE(animating());
    // Exact equality is meant here: the movement may change y but must not touch x.
    EXPECT_EQ(panel->getPosition().x, 320.f) << "it was still rising straight up";
    EXPECT_GT(panel->getPosition().y, 0.f);
}

}  // namespace
