// The ending screen of the final episode, laid over the event: the ending's title, its banner, caption
// and verdict by outcome (failed, first success, still already owned), a particle burst, the clear-bonus
// button while the story was not finished before, and the action buttons (EventEndingActions.cpp).
// The screen writes nothing; the page advance records the clear around it. Also the label of the
// analytics event that marks a heroine's story as finished.

#include <array>
#include <initializer_list>
#include <string>

#include "core/GameManager.h"
#include "core/LimeTypes.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

// Builds the ending screen in one pass and composes the analytics label for it. createEnding reads
// the heroine's final-judge flag and the whole intimacy first, since the title, banner, caption,
// backdrop and verdict all follow from those two. An EndingOutcome carries what differs between
// the three results, so the drawing steps need no branches of their own. The members endingRoot
// and clearBonusButton are set here and used later by the button handlers, which is why
// attachEndingActions runs after both are assigned.
constexpr const char* kTag = "EventScene";
constexpr const char* kEndingSheet = "res/image_plists/ending.plist";
constexpr const char* kParticleFile = "res/particle/particle_texture1_1.plist";
constexpr const char* kParentName = "nodeEndingParent";
constexpr const char* kEpisodeTitlesKey = "episodeTitleList";
// The title is found by position: entry 6 of the heroine's list, then 0 for the good or 1 for the
// bad ending, then element 1, the text. A change in the order of the setting data must be matched
// here.
constexpr std::size_t kEndingTitlesIndex = 6;
constexpr std::size_t kGoodTitle = 0;
constexpr std::size_t kBadTitle = 1;
constexpr std::size_t kTitleText = 1;
// These numbers go into the banner's frame name. They run the other way from the title indices:
// good is 2 here but 0 there, bad is 1 in both.
constexpr int kBadEndingKind = 1;
constexpr int kGoodEndingKind = 2;

// The %s takes the ending's title, so a title missing from the setting data leaves the quotes
// empty.
constexpr const char* kStillAddedText = "ギャラリーにスチル\n「%s」が追加されました。";
constexpr const char* kFailedText = "親愛度を高めてクリアすると・・・？";
constexpr const char* kOwnedText = "すでに獲得済みのスチルです。";

// What the screen shows for one outcome. The banner frame is "button_ending_" + heroine + "_" + the
// ending kind + the outcome's suffix.
struct EndingOutcome {
    const char* bannerSuffix;
    const char* caption;
    // Visibility of "bg_ending_bg_2", set either way for each outcome.
    bool backdrop;
    // True shows stillImage; false leaves it as it was rather than hiding it.
    bool still;
};
constexpr EndingOutcome kFailed{"_2", "text_clear_2.png", true, false};
constexpr EndingOutcome kFirstSuccess{"", "text_clear.png", false, true};
// Differs from kFirstSuccess only in the banner suffix; the verdict text is chosen separately in
// createEnding.
constexpr EndingOutcome kAlreadyOwned{"_3", "text_clear.png", false, true};
constexpr const char* kBannerPrefix = "button_ending_";
constexpr const char* kBannerExtension = ".png";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

template <class T = engine::Node>
T* endingPart(engine::Node* parent, const char* name) {
    // A static in a template exists once per T and is built on the first call with that type.
    static const std::string kParentPath = std::string(EventScene::kEndingLayout) + "/" + kParentName;
    return Common::layoutPart<T>(parent, name, kParentPath);
}

// Accepts null, so a part absent from the layout, or a talk control that was never made, is passed
// over.
void showIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

// Walks the setting data by heroine name and fixed indices. A value that is not a string gives a
// warning and an empty title, and the ending still opens.
std::string EventScene::endingTitle(bool finalJudge) const {
    const engine::DataValue& titles =
        GameManager::getInstance()->settingMap.get(kEpisodeTitlesKey).get(currentCharaName).at(kEndingTitlesIndex);
    const engine::DataValue& title = titles.at(finalJudge ? kGoodTitle : kBadTitle).at(kTitleText);
    if (!title.isString()) {
        engine::Log::warning(kTag, "%s has no ending title for %s; shown without it", kEpisodeTitlesKey,
                             currentCharaName.c_str());
        return {};
    }
    return title.asString();
}

void EventScene::createEnding() {
    // The sheet goes in first because the banner and caption below are picked by frame name.
    loadSheetOnce(kEndingSheet);
    engine::Node* root = engine::LayoutLoader::load(kEndingLayout);
    engine::Node* parent = root ? findByName(root, kParentName) : nullptr;
    // This check comes before any member is set or any control hidden, so a broken layout leaves
    // the event page untouched on the way out.
    if (!parent) {
        engine::Log::error(kTag, "%s has no %s; back to the talk without the ending screen", kEndingLayout,
                           kParentName);
        leaveToLimeTalk();
        return;
    }
    // openResetScenarioPop reads this node's depth to place its popups one above it.
    endingRoot = root;
    startEndingParticles(endingPart(parent, "nodeParticle"));
    addChild(root, kEndingDepth, kEndingTag);
    for (engine::Node* hidden :
         std::initializer_list<engine::Node*>{messageObjParent, static_cast<engine::Node*>(logButton), helpButton,
                                              static_cast<engine::Node*>(interruptionButton)}) {
        showIf(hidden, false);
    }
    hideTalkLog();

    const bool judge = store().getBool(eventKey::heroineKey(eventKey::kFinalJudge, currentCharaName), false);
    const std::string title = endingTitle(judge);
    if (auto* label = endingPart<engine::Text>(parent, "labelTitle")) label->setString(title);
    const int intimacy = wholeIntimacy();
    // Failure is the default; outcome and verdict are replaced together once intimacy reaches
    // kHighEndingIntimacy, the exact threshold included.
    const EndingOutcome* outcome = &kFailed;
    std::string verdict = kFailedText;
    if (intimacy >= kHighEndingIntimacy) {
        const bool owned = getHeartNumToClear(currentCharaId, judge) >= kHighEndingIntimacy;
        outcome = owned ? &kAlreadyOwned : &kFirstSuccess;
        verdict = owned ? kOwnedText : engine::formatText(kStillAddedText, title, 1);
    }
    showIf(endingPart(parent, "bg_ending_bg_2"), outcome->backdrop);
    // The verdict mentions the still only on success, and the picture is uncovered under the same
    // condition.
    if (outcome->still) showIf(stillImage, true);
    if (auto* caption = endingPart<engine::Sprite>(parent, "imgClearText")) setSpriteFrame(outcome->caption, caption);

    clearBonusButton = endingPart<engine::Button>(parent, "Button_1");
    const bool finishedBefore = getLimePhase(currentCharaId) == phaseTalkEnd;
    showIf(clearBonusButton, !finishedBefore);
    // The assignment inside the condition is intended: the timeline is created only when the bonus
    // button is shown, and played only if creation succeeded.
    if (!finishedBefore && (endingTimeline = engine::Timeline::create(kEndingLayout))) {
        endingTimeline->runOn(root);
        endingTimeline->play(kClearBonusAnimation, true);
    }
    attachEndingActions(parent);
    const std::string kind = std::to_string(judge ? kGoodEndingKind : kBadEndingKind);
    if (auto* banner = endingPart<engine::Sprite>(parent, "imgEndingBanner")) {
        // For a heroine named X, a good ending already owned gives "button_ending_X_2_3.png"; a
        // bad ending succeeded for the first time gives "button_ending_X_1.png", with no suffix.
        setSpriteFrame(kBannerPrefix + currentCharaName + "_" + kind + outcome->bannerSuffix + kBannerExtension,
                       banner);
    }
    if (auto* label = endingPart<engine::Text>(parent, "labelText1")) label->setString(verdict);
}

void EventScene::startEndingParticles(engine::Node* holder) {
    if (!holder) return;
    engine::ParticleSystem* burst = engine::ParticleSystem::create(kParticleFile);
    if (!burst) {
        engine::Log::warning(kTag, "%s cannot be read; the ending shows without its burst", kParticleFile);
        return;
    }
    burst->resetSystem();
    // The burst takes itself out of the holder when it ends, so no pointer to it is kept.
    burst->setAutoRemoveOnFinish(true);
    // Half the visible height below the holder's origin: at a visible height of 1136 that is y =
    // -568.
    burst->setPosition(0.0f, -engine::Director::instance().getVisibleSize().height / 2.0f);
    holder->addChild(burst);
}

// Joins name, ending and outcome: id 1 with a good ending and too little intimacy gives
// "みさきのグッドエンド(失敗)". The range check protects the array index; an unknown id yields a label that
// starts at "の".
std::string EventScene::getAnalyticsString(int characterId, bool finalJudge, int intimacy) {
    static constexpr std::array<const char*, kHeroineCount> kKanaNames = {"かすみ", "みさき", "いつき", "まゆ"};
    const bool known = characterId >= 0 && characterId < kHeroineCount;
    const std::string name = known ? kKanaNames[static_cast<std::size_t>(characterId)] : "";
    const char* ending = finalJudge ? "グッド" : "バッド";
    const char* outcome = intimacy < kHighEndingIntimacy ? "エンド(失敗)" : "エンド(成功)";
    return name + "の" + ending + outcome;
}

// Fills in the current heroine for the overload above, so both build the same label.
std::string EventScene::getAnalyticsString(bool finalJudge, int intimacy) const {
    return getAnalyticsString(currentCharaId, finalJudge, intimacy);
}
