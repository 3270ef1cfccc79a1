// The friends tab's heart gauge: its icons and the tab's own heart clock, the energy-drink refill, the
// rewarded-video bar and refill popup, and the first-visit tutorial over Duzave's row.

#include <functional>
#include <utility>

#include "bridges/AdManager.h"
#include "bridges/GoogleAnalytics.h"
#include "core/GameManager.h"
#include "core/InAppPurchaseBridge.h"
#include "core/ItemCountText.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tabs/TabTexts.h"
#include "tabs/TabWidgets.h"

namespace {

// This layout is loaded once as nodes and again for two separate timelines, the drink button's
// endless pulse and the video bar's in and out, so playing the bar does not interrupt the pulse.
constexpr const char* kGaugeLayout = "res/heartGauge.csb";
constexpr const char* kTimeName = "time";
constexpr const char* kDrinkButtonName = "Button_1";
constexpr const char* kMovieBarName = "btnMovieWatch";
// Icons are numbered from 0, so the 24 icons run from heartGaugeIcon_0 to heartGaugeIcon_23.
constexpr const char* kGaugeIconName = "heartGaugeIcon_%d";
constexpr const char* kDrinkPulse = "btnUseItemAnim";
constexpr const char* kMovieBarIn = "btnWatchAdmovieIn";
constexpr const char* kMovieBarOut = "btnWatchAdmovieOut";
// The gauge's panel sits this far below the top of the window.
constexpr float kGaugeDrop = 60.0f;

// The video bar is offered at entry 26 times in 100.
constexpr int kPercent = 100;
constexpr int kMovieBarChanceAtMost = 25;

constexpr const char* kUsePopLayout = "res/itemBuyPop.csb";
constexpr const char* kUseDoneLayout = "res/itemBuyCompPop.csb";
constexpr const char* kNoDrinkLayout = "res/pop_YesNo.csb";
constexpr const char* kVideoLayout = "res/AdmovieAnimation.csb";
constexpr const char* kVideoCountdown = "animationCount";
constexpr const char* kTutorialLayout = "res/tutorial_HowToUseHeart.csb";
constexpr const char* kTutorialDraw = "draw";
constexpr const char* kTutorialHand = "handAnimation";
constexpr const char* kDrinkFrame = "icon_drink.png";

constexpr const char* kBoldFont = "fonts/myFont_b_30.fnt";
constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
constexpr int kLabelFontSize = 30;
constexpr float kTitleBitmapSize = 35.0f;
constexpr float kLineBitmapSize = 22.0f;
constexpr float kQuestionBitmapSize = 25.0f;

constexpr const char* kUseTitle = "使用確認";
constexpr const char* kUseQuestion = "エナジードリンコ(1コ)を使用します。";
constexpr const char* kUsedText = "エナジードリンコを使用しました。";
constexpr const char* kGaugeFullTitle = "体力はすでに満タンです。";
constexpr const char* kNoDrinkQuestion = "エナジードリンコがありません！\n\nショップに移動しますか？";
constexpr const char* kNoVideoTitle = "広告を再生できませんでした。";
constexpr const char* kNoVideoLine = "通信状況をご確認の上、\n時間をおいてお試しください";

constexpr const char* kAnalyticsCategory = "広告";
constexpr const char* kVideoAction = "動画広告_体力回復";
constexpr const char* kAutoVideoAction = "動画広告_体力回復(自動再生)";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kWatchedLabel = "視聴した";
constexpr const char* kClosedLabel = "閉じた";
constexpr int kAnalyticsValue = 0;

constexpr int kTabSound = 20;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr int kItemSound = 24;
constexpr int kItemsFooterButton = 2;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// A label of one of our texts hung centred on its holder, whose own text is cleared.
void hangText(engine::Node* holder, const std::string& text, const char* font, float bitmapSize,
              engine::Color3B colour) {
    engine::Label* label = Common::createWithFont(text, font, kLabelFontSize);
    label->setBMFontSize(bitmapSize);
    label->setColor(colour);
    label->setAlignment(engine::TextHAlignment::Center);
    Common::hangLabel(holder, label);
}

// The gauge's events share one category and value; only the action and the label tell them apart.
void track(const char* action, const char* label) {
    ext::GoogleAnalytics::trackEvent(kAnalyticsCategory, action, label, kAnalyticsValue);
}

// The house feel on a popup's button that closes the popup after its sound (and what else it asks).
void closeOn(engine::Node* popup, const char* buttonName, const char* layout, int sound,
             std::function<void()> also = {}) {
    // The handler borrows the popup it closes, so removal comes last: the sound and the extra step
    // run while the popup is still in the tree.
    Common::addScaleTouch(TabWidgets::partOf<engine::Widget>(popup, buttonName, layout),
                          [popup, sound, also = std::move(also)] {
                              Sounds::playSE(sound);
                              if (also) also();
                              popup->removeFromParent();
                          });
}

}  // namespace

// Fills the gauge handles that the other methods use. When the layout does not load they stay as
// they were and nothing is added to the tab, which is why the later methods test the root, the
// text and the buttons before using them.
void TabFriends::setUpHeartGauge() {
    heartGaugeRoot = engine::LayoutLoader::load(kGaugeLayout);
    if (!heartGaugeRoot) return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    heartGaugeNode = TabWidgets::partOf<engine::Node>(heartGaugeRoot, kPanelName, kGaugeLayout);
    if (heartGaugeNode) {
        heartGaugeNode->setAnchorPoint(kAnchorBottomLeft);
        // The panel hangs from the top edge whatever the window's height: with a visible height of
        // 1136 its lower left corner is put at y = 1076.
        heartGaugeNode->setPosition(0.0f, visible.height - kGaugeDrop);
    }
    heartGaugeTimeText = TabWidgets::partOf<engine::Text>(heartGaugeRoot, kTimeName, kGaugeLayout);
    heartGaugeButton = TabWidgets::partOf<engine::Button>(heartGaugeRoot, kDrinkButtonName, kGaugeLayout);
    movieWatchButton = TabWidgets::partOf<engine::Button>(heartGaugeRoot, kMovieBarName, kGaugeLayout);
    if (engine::Timeline* pulse = engine::Timeline::create(kGaugeLayout)) {
        pulse->runOn(heartGaugeRoot);
        pulse->play(kDrinkPulse, true);
    }
    // The gauge button outlives the popup it opens, so its tint is set back to white here, ready
    // for the next tap.
    addTintTouch(heartGaugeButton, [this] {
        Sounds::playSE(kDecideSound);
        createUseItemPop();
        heartGaugeButton->setColor(engine::Color3B::kWhite);
    });
    addChild(heartGaugeRoot, kGaugeDepth, kGaugeTag);
    // The icons all start visible; the first setHeartIcon then hides those from the stored count
    // upwards.
    for (int k = 0; k < kGaugeIconCount; ++k) {
        if (auto* icon =
                TabWidgets::partOf<engine::Node>(heartGaugeRoot, TabTexts::withNumber(kGaugeIconName, k), kGaugeLayout))
            icon->setVisible(true);
    }
}

void TabFriends::offerMovieBarByChance() {
    engine::RandomSource& random = engine::Rand48::current();
    random.seed(engine::Clock::current().now());
    // The draw runs from 0 to 99 and the limit itself counts: 25 still brings the bar out, 26 does
    // not.
    if (random.nextInt() % kPercent <= kMovieBarChanceAtMost) {
        setMovieWatchBar();
        movieBarShown = true;
    }
}

// More than a display call: it makes the number the stored gauge and flushes it before touching
// the icons, so pass only a count that is meant to be kept. With 7, icons 0 to 6 show and 7 to 23
// are hidden; with 30, all 24 show while 30 stays stored.
void TabFriends::setHeartIcon(int hearts) {
    store().setInt(kHeartNumKey, hearts);
    store().flush();
    for (int k = 0; k < kGaugeIconCount; ++k) {
        // The root is tested inside the loop, so a gauge that failed to load still gets its count
        // stored and merely shows nothing.
        auto* icon = heartGaugeRoot ? findByName(heartGaugeRoot, TabTexts::withNumber(kGaugeIconName, k)) : nullptr;
        if (icon) icon->setVisible(k < hearts);
    }
}

// updateHeartIconNum takes this timer down itself once nothing is left to recover. Code that
// lowers the gauge afterwards has to call this again, or the countdown stays still.
void TabFriends::scheduleHeartIconNum() {
    schedule(
        kHeartIconTimer, [this](float dt) { updateHeartIconNum(dt); }, engine::seconds(kHeartIconSeconds),
        kRepeatForever, engine::seconds(kHeartIconSeconds));
}

void TabFriends::showRecoveryTime() {
    // The text is built from the stored value on each call, with no copy kept in the tab, so call
    // this after the value has changed.
    if (heartGaugeTimeText) heartGaugeTimeText->setString(TabTexts::minutesSeconds(store().getInt(kRecoveryTimeKey)));
}

void TabFriends::updateHeartIconNum(float) {
    // The same recovery rule as the scene base's clock on the other scenes.
    const bool recovering = recoverHeartOneSecond();
    // Read after the recovery step, so a change that step made to the stored count shows in the
    // same tick.
    setHeartIcon(store().getInt(kHeartNumKey));
    if (recovering) {
        // While the video bar is out the drink button is not brought back; it returns on a tick
        // after movieBarShown has been cleared.
        if (heartGaugeButton && !movieBarShown) heartGaugeButton->setVisible(true);
    } else {
        // With nothing to recover, the clock stops itself, and both offers to refill, the drink
        // button and the video bar, are withdrawn.
        unschedule(kHeartIconTimer);
        if (heartGaugeButton) heartGaugeButton->setVisible(false);
        animationAdmovieBar(false);
        movieBarShown = false;
    }
    // This comes after the branches above because it must have the last word: until the tutorial
    // flag is stored as true, the drink button stays hidden even while the gauge recovers.
    if (heartGaugeButton && !store().getBool(kHeartTutorialKey, false)) heartGaugeButton->setVisible(false);
    store().flush();
    showRecoveryTime();
}

void TabFriends::createUseItemPop() {
    loadSheetOnce(kFriendSheet);
    const int count = store().getInt(ItemKeys::kEnergyDrink);
    // Zero, and a count below zero, lead to the popup that offers the shop instead of the
    // question.
    if (count < 1) {
        createItemNothingPop();
        return;
    }
    engine::Node* popup = engine::LayoutLoader::load(kUsePopLayout);
    if (!popup) return;
    engine::Node* panel = TabWidgets::partOf<engine::Node>(popup, "Node_1", kUsePopLayout);
    setSpriteFrame(kDrinkFrame, TabWidgets::partOf<engine::Sprite>(panel, "imgIcon", kUsePopLayout));
    hangText(TabWidgets::partOf<engine::Node>(panel, "Text_6", kUsePopLayout), kUseTitle, kThickFont, kTitleBitmapSize,
             engine::Color3B::kWhite);
    hangText(TabWidgets::partOf<engine::Node>(panel, "labelBuyItemName", kUsePopLayout), kUseQuestion, kBoldFont,
             kLineBitmapSize, engine::Color3B::kBlack);
    // This shows the count as it was when the popup opened; the yes button reads the store again
    // before it takes a drink.
    hangText(TabWidgets::partOf<engine::Node>(panel, "labelUseDiaNum", kUsePopLayout),
             itemCountText(count, ItemCountStyle::BeforeUse), kBoldFont, kLineBitmapSize, engine::Color3B::kBlack);

    TabWidgets::addScaleBackTouch(TabWidgets::partOf<engine::Widget>(panel, "btnYes", kUsePopLayout), [this, popup] {
        Sounds::playSE(kItemSound);
        // Limit and hearts are read at the tap, not when the popup opens, because the gauge clock
        // can add hearts while the question is on screen.
        const int limit = store().getInt(kHeartLimitKey);
        // At or above the limit a drink would raise nothing (or lower the gauge): it is kept.
        if (store().getInt(kHeartNumKey) >= limit) {
            createNormalPop(kGaugeFullTitle, "");
        } else {
            // With 3 drinks, 7 hearts and a limit of 20, the store ends up with 2 drinks and 20
            // hearts.
            const int left = store().getInt(ItemKeys::kEnergyDrink) - 1;
            store().setInt(ItemKeys::kEnergyDrink, left);
            // The drink and the hearts go to disk together, so a crash cannot keep one without the other.
            store().setInt(kHeartNumKey, limit);
            // The icons are not redrawn here; they follow when updateHeartIconNum next reads the
            // stored count.
            store().flush();
            engine::Node* done = engine::LayoutLoader::load(kUseDoneLayout);
            // The refill is already stored at this point, so a notice that does not load costs the
            // player only the message.
            if (done) {
                setSpriteFrame(kDrinkFrame, TabWidgets::partOf<engine::Sprite>(done, "imgIcon", kUseDoneLayout));
                hangText(TabWidgets::partOf<engine::Node>(done, "labelHaveItemNum", kUseDoneLayout),
                         itemCountText(left), kBoldFont, kLineBitmapSize, engine::Color3B::kBlack);
                hangText(TabWidgets::partOf<engine::Node>(done, "labelBuyItemName", kUseDoneLayout), kUsedText,
                         kBoldFont, kLineBitmapSize, engine::Color3B::kBlack);
                closeOn(done, "btnOk", kUseDoneLayout, kItemSound);
                addChild(done, kDrinkDoneDepth);
            }
        }
        // Both outcomes end here: the question closes whether the drink was used or kept.
        popup->removeFromParent();
    });
    closeOn(popup, "btnNo", kUsePopLayout, kCloseSound);
    addChild(popup, kPopupDepth, kPopupTag);
}

void TabFriends::createItemNothingPop() {
    engine::Node* popup = engine::LayoutLoader::load(kNoDrinkLayout);
    if (!popup) return;
    hangText(TabWidgets::partOf<engine::Node>(popup, "label", kNoDrinkLayout), kNoDrinkQuestion, kBoldFont,
             kQuestionBitmapSize, engine::Color3B::kBlack);
    // The popup is not removed on yes; it goes away with the scene that replaceScene swaps out.
    addScaleTouch(TabWidgets::partOf<engine::Widget>(popup, "btnYes", kNoDrinkLayout), [this] {
        Sounds::playSE(kTabSound);
        GameManager::getInstance()->currentScene = kSceneItems;
        // The footer's items button is disabled as the tab changes by this route; an empty slot in
        // the footer is skipped.
        if (engine::Button* items = footerTabButtons[kItemsFooterButton]) items->setEnabled(false);
        if (engine::Scene* tab = TabItems::createScene()) engine::Director::instance().replaceScene(tab);
    });
    closeOn(popup, "btnNo", kNoDrinkLayout, kCloseSound);
    addChild(popup, kPopupDepth, kPopupTag);
}

// Sets movieBarShown along with the bar, since that flag is what keeps updateHeartIconNum from
// bringing the drink button back next to it.
void TabFriends::setMovieWatchBar() {
    animationAdmovieBar(true);
    movieBarShown = true;
    TabWidgets::addScaleBackTouch(movieWatchButton, [this] { createAdmovieWatch(); });
}

void TabFriends::animationAdmovieBar(bool show) {
    if (!movieWatchButton || !heartGaugeRoot) return;
    if (!movieBarTimeline) {
        // Made at the first call and held by the member, so later calls replay the same timeline.
        // If it cannot be made, the bar stays as it is and the next call tries again.
        movieBarTimeline = engine::Timeline::create(kGaugeLayout);
        if (!movieBarTimeline) return;
        movieBarTimeline->runOn(heartGaugeRoot);
    }
    movieBarTimeline->play(kMovieBarOut, false);
    // Visibility and touch switch at once in both directions instead of waiting for an animation
    // to end, so a withdrawn bar takes no more taps.
    movieWatchButton->setVisible(show);
    movieWatchButton->setTouchEnabled(show);
    if (show) movieBarTimeline->play(kMovieBarIn, false);
}

void TabFriends::createAdmovieWatch() {
    engine::Node* popup = engine::LayoutLoader::load(kVideoLayout);
    engine::Timeline* countdown = popup ? engine::Timeline::create(kVideoLayout) : nullptr;
    // The popup is added only when its countdown exists too, because the countdown is one of the
    // two ways to the video.
    if (!countdown) return;
    addChild(popup, kPopupDepth, kPopupTag);
    countdown->runOn(popup);
    // The countdown's end plays the video; a closed popup has taken its timeline with it, so nothing
    // plays after "btnNo".
    countdown->setAnimationEndCallback(kVideoCountdown, [this, popup] { refillByVideo(popup, kAutoVideoAction); });
    countdown->play(kVideoCountdown, false);
    // Showing and closing are counted under the button's action even when the countdown later
    // starts the video; only the watched event separates the two ways.
    track(kVideoAction, kShownLabel);

    // A tap here ends in the popup's removal, which also ends the countdown, so one popup does not
    // refill twice.
    TabWidgets::addScaleBackTouch(TabWidgets::partOf<engine::Widget>(popup, "btnYes", kVideoLayout),
                                  [this, popup] { refillByVideo(popup, kVideoAction); });
    closeOn(popup, "btnNo", kVideoLayout, kCloseSound, [] { track(kVideoAction, kClosedLabel); });
}

void TabFriends::refillByVideo(engine::Node* popup, const char* analyticsAction) {
    // When no video is ready the hearts stay as they are and only a message appears. The bar is
    // left out in that case, so the player can tap it again later.
    if (!Ads::AdManager::canShowVideo()) {
        createNormalPop(kNoVideoTitle, kNoVideoLine);
    } else {
        Sounds::stopBgm();
        Ads::AdManager::showVideo();
        animationAdmovieBar(false);
        // Clearing the flag lets the next ticks show the drink button again if the gauge is still
        // recovering.
        movieBarShown = false;
        // Granted (and on disk) as the video starts: closing it early or dying during it keeps the hearts.
        setHeartIcon(store().getInt(kHeartLimitKey));
        track(analyticsAction, kWatchedLabel);
    }
    popup->removeFromParent();
}

// Places the overlay's panel at the position the caller gives and plays its drawing. It does not
// store the tutorial flag, so showing it does not by itself unlock the drink button.
void TabFriends::createHeartTutorial(engine::Vec2 position) {
    engine::Node* overlay = engine::LayoutLoader::load(kTutorialLayout);
    engine::Timeline* timeline = overlay ? engine::Timeline::create(kTutorialLayout) : nullptr;
    if (!timeline) return;
    if (engine::Node* panel = TabWidgets::partOf<engine::Node>(overlay, kPanelName, kTutorialLayout))
        panel->setPosition(position);
    addChild(overlay, kTutorialDepth, kTutorialTag);
    timeline->runOn(overlay);
    // The drawing plays once and its end starts the hand, which loops. The callback is set before
    // play so that the end of the drawing cannot be missed.
    timeline->setAnimationEndCallback(kTutorialDraw, [timeline] { timeline->play(kTutorialHand, true); });
    timeline->play(kTutorialDraw, false);
}
