// From the tap on an event cell to the story event: the start confirmation, the popup of an
// interrupted event, the unlock of a second part by an event drink or a rewarded video, the LIME event
// tutorial, and goEventScene, which writes what the story event reads and leaves through the loading
// screen.

#include <memory>
#include <string>

#include "bridges/AdManager.h"
#include "bridges/GoogleAnalytics.h"
#include "core/GameManager.h"
#include "core/ItemCountText.h"
#include "core/LimeTypes.h"
#include "core/Loading.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lime/LimePopupText.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataValue;
using limepopup::hangText;
using limepopup::kBodyFont;
using limepopup::kBodySize;
using limepopup::kThickFont;
using limepopup::kTitleSize;
using limepopup::widgetIn;

constexpr const char* kTag = "LimeTalk";

constexpr const char* kPanel = "Node_1";
constexpr int kPopupDepth = 112;
constexpr int kPopupTag = 5506;
constexpr int kTutorialDepth = 5506;
constexpr int kTutorialTag = 5506;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr int kQuestionSize = 25;
constexpr float kBodyLineHeight = 45.0f;

constexpr const char* kStartLayout = "res/checkEventStartPop.csb";
constexpr const char* kInterruptedLayout = "res/checkInterruptionPointPop.csb";
constexpr const char* kUnlockLayout = "res/itemEventUsePop.csb";
constexpr const char* kDrinkUsedLayout = "res/itemEventUseCompPop.csb";
constexpr const char* kTutorialLayout = "res/helpEventPop.csb";
constexpr const char* kStartQuestion = "イベントを開始しますか？";
constexpr const char* kEventTitle = "イベント";
constexpr const char* kInterruptedTitle = "中断データ有り";
constexpr const char* kDrinkUsedText = "スタミナドリンコを使用しました。";
constexpr const char* kNoDrinkText = "アイテムが足りません！";
constexpr const char* kNoVideoTitle = "広告を再生できませんでした。";
constexpr const char* kNoVideoText = "通信状況をご確認の上、\n時間をおいてお試しください";
// The same frame name as in the event cell: after an unlock the badge on screen changes to what a
// rebuilt cell would show.
constexpr const char* kFreeFrame = "text_usestamina_nasi.png";

constexpr const char* kAdCategory = "広告";
constexpr const char* kUnlockAction = "動画広告_イベント解放_";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kWatchedLabel = "視聴した";
constexpr const char* kClosedLabel = "閉じた";

// Holds the player's stock of event drinks. It is raised by the tutorial and lowered by one for
// each unlock paid with a drink.
constexpr const char* kDrinkKey = "itemEventDrinkNum";
constexpr const char* kTutorialKey = "tutorialEventScene";
constexpr int kTutorialDrinks = 3;
constexpr const char* kResultPosPrefix = "eventResultPos_";
constexpr const char* kPartSelectPrefix = "partSelect";
// Joined with the episode number, so episode 3 is stored as "Part3".
constexpr const char* kPartKeyPrefix = "Part";
constexpr const char* kEventTalkNumPrefix = "eventTalkNum";
constexpr const char* kPlayPartPrefix = "eventPlayPartNumber";
constexpr const char* kOpenRoomKey = "nowTalkCharaId";
constexpr const char* kEpisodeNowPrefix = "talkNowEpisodeNum_";
// Must match the prefix used by buildEventCell, since goEventScene writes the key that the cell
// reads back.
constexpr const char* kUnlockPrefix = "characterEventOpen_";
constexpr const char* kLogLinesKey = "saveLimeLog";
constexpr auto kLoadingFadeTime = engine::seconds(0.4);

constexpr int kFirstPart = 0;
constexpr int kSecondPart = 1;
constexpr int kEndingPart = 2;
// Stands for two things: getEventSaveData returning it means there is no interrupted play, and a
// log index with this value means the line still has to be looked up.
constexpr int kNoIndex = -1;

constexpr float kCellPressedScale = 1.05f;
constexpr auto kPressTime = engine::seconds(0.1);
constexpr const char* kTutorialText = "Text_5";
constexpr engine::Vec2 kTutorialTextAnchor{0.5f, 0.7f};
// The tutorial layout is expected to name its pages "Node_1" to "Node_3". The page-turning code
// below is written for exactly this number.
constexpr int kTutorialPages = 3;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

void trackUnlock(const std::string& action, const char* label) {
    ext::GoogleAnalytics::trackEvent(kAdCategory, action.c_str(), label, 0);
}

// A reward button acts once: a second release of the same popup grants nothing more.
std::function<void()> once(std::function<void()> action) {
    // The flag lives on the heap because std::function may be copied, and all copies have to see
    // the same one. It is set before the action runs, so an action that leads back to its own
    // button does nothing the second time.
    auto done = std::make_shared<bool>(false);
    return [done, action = std::move(action)] {
        if (*done) return;
        *done = true;
        action();
    };
}

}  // namespace

// Sends the tap one of three ways. A second part whose key is unset goes to the unlock popup, and
// this is tested first, so a save for it does not matter yet. Otherwise an event without save data
// gets the start question, and one with save data the choice to resume or restart.
void LimeTalk::onEventCellTapped(engine::Node* button, const std::string& unlockKey, int eventPart,
                                 engine::Node* staminaBadge, int logIndex, const std::string& episodeText) {
    Sounds::playSE(kDecideSound);
    // The episode arrives as text because the key and the picture name need it so. The popups and
    // goEventScene work with the number.
    const int episode = DataValue(episodeText).asInt();
    if (eventPart == kSecondPart && !store().getBool(unlockKey, false)) {
        createEventUnlockPop(unlockKey, staminaBadge, logIndex, episode, eventPart);
    } else if (getEventSaveData(currentCharaId, episode, eventPart) == kNoIndex) {
        createEventStartCheckPop(logIndex, episode, eventPart);
    } else {
        createInterruptionPoint(currentCharaId, episode, eventPart, logIndex);
    }
    // The touch listener enlarges the button when pressed and leaves the way back after a
    // completed tap to this handler. Without this line the button would stay at 1.05 times its
    // size.
    button->runAction(engine::ScaleTo::create(kPressTime, 1.0f));
}

// Gives the press its visual answer and runs the given action on release. A cancelled touch
// shrinks the button here, but a completed one does not: whoever passes onRelease must restore the
// scale, as onEventCellTapped does.
void LimeTalk::addEventCellTouch(engine::Button* button, std::function<void()> onRelease) {
    button->addTouchEventListener(
        [button, onRelease = std::move(onRelease)](engine::Ref*, engine::TouchEventType type) {
            switch (type) {
                case engine::TouchEventType::Began:
                    button->runAction(engine::ScaleTo::create(kPressTime, kCellPressedScale));
                    break;
                case engine::TouchEventType::Canceled:
                    button->runAction(engine::ScaleTo::create(kPressTime, 1.0f));
                    break;
                case engine::TouchEventType::Ended:
                    onRelease();
                    break;
                case engine::TouchEventType::Moved:
                    break;
            }
        });
}

// Offers two ways to open a second part, a drink or a video. Both store the unlock key, repaint
// the cell's badge and lead on to the start question. Closing the popup leaves the key unset, so
// the next tap on the cell brings it back.
void LimeTalk::createEventUnlockPop(const std::string& unlockKey, engine::Node* staminaBadge, int logIndex, int episode,
                                    int part) {
    engine::Node* popup = engine::LayoutLoader::load(kUnlockLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanel);
    const std::string action = kUnlockAction + currentCharaName;
    // The cell may be rebuilt (load older) while the popup is open; the badge stays alive for it.
    const engine::RefPtr<engine::Node> badge(staminaBadge);
    hangText(panel, "textUseEventNum", itemCountText(store().getInt(kDrinkKey, 0)), kBodyFont, kBodySize,
             engine::Color3B::kBlack, kBodyLineHeight);
    hangText(panel, "labelTitle", kEventTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    // The description keeps the wording of the layout: its string is read from the node and handed
    // back to be shown in the popup font.
    if (auto* description = dynamic_cast<engine::Text*>(findByName(panel, "textDescription"))) {
        hangText(panel, "textDescription", description->getString(), kBodyFont, kBodySize, engine::Color3B::kBlack,
                 kBodyLineHeight);
    }
    trackUnlock(action, kShownLabel);
    // Holds its own counted reference to the badge, and so does every copy of this function inside
    // the button callbacks. The badge therefore lasts as long as the popup's callbacks do.
    const auto showFree = [badge] { setSpriteFrame(kFreeFrame, dynamic_cast<engine::Sprite*>(badge.get())); };

    // Not wrapped in once, because a tap without drinks leaves the popup open and the button has
    // to answer again.
    addScaleTouch(widgetIn(panel, "btnUse"), [this, popup, unlockKey, showFree, logIndex, episode, part] {
        // Read at the tap and not when the popup opens, since the stock may have changed in
        // between.
        const int drinks = store().getInt(kDrinkKey, 0);
        if (drinks < 1) {
            Sounds::playSE(kCloseSound);
            createNormalPop(kNoDrinkText, "");
            // Returns before anything is stored, so the player can still choose the video or close
            // the popup.
            return;
        }
        Sounds::playSE(kDecideSound);
        // The unlock and the payment are written one after the other and reach storage with the
        // one flush at the end. With 3 drinks in stock, 2 are stored and 2 are shown in the
        // confirmation.
        store().setBool(unlockKey, true);
        store().setInt(kDrinkKey, drinks - 1);
        showFree();
        // Only the confirmation depends on this layout. If it does not load, the unlock and the
        // payment stand, and the next tap on the cell goes past this popup.
        if (engine::Node* used = engine::LayoutLoader::load(kDrinkUsedLayout)) {
            engine::Node* usedPanel = findByName(used, kPanel);
            hangText(usedPanel, "labelHaveItemNum", itemCountText(drinks - 1), kBodyFont, kBodySize,
                     engine::Color3B::kBlack);
            hangText(usedPanel, "labelBuyItemName", kDrinkUsedText, kBodyFont, kBodySize, engine::Color3B::kBlack);
            addScaleTouch(widgetIn(usedPanel, "btnOk"), once([this, used, unlockKey, logIndex, episode, part] {
                              Sounds::playSE(kDecideSound);
                              createEventStartCheckPop(logIndex, episode, part);
                              store().setBool(unlockKey, true);
                              store().flush();
                              // Comes last because removing the popup may destroy this callback
                              // with its button, and the lines before it still need the captured
                              // values.
                              used->removeFromParent();
                          }));
            addChild(used, kPopupDepth, kPopupTag);
        }
        // From here on no captured value is used, as they may go away together with the popup.
        popup->removeFromParent();
        store().flush();
    });
    // Despite its name, this button leads to the video. It is wrapped in once, and the popup
    // closes on either branch.
    addScaleTouch(widgetIn(panel, "btnNo"), once([this, popup, unlockKey, showFree, action, logIndex, episode, part] {
                      if (!Ads::AdManager::canShowVideo()) {
                          // With no video at hand the key stays unset: the part remains closed,
                          // and a later tap on the cell offers the choice again.
                          createNormalPop(kNoVideoTitle, kNoVideoText);
                      } else {
                          Sounds::stopBgm();
                          Ads::AdManager::showVideo();
                          createEventStartCheckPop(logIndex, episode, part);
                          store().setBool(unlockKey, true);
                          store().flush();
                          showFree();
                          trackUnlock(action, kWatchedLabel);
                      }
                      popup->removeFromParent();
                  }));
    addTintTouch(widgetIn(panel, "btnClose"), [popup, action] {
        Sounds::playSE(kCloseSound);
        // Reported before the popup goes, because the action text is held by this callback and may
        // be destroyed with it.
        trackUnlock(action, kClosedLabel);
        popup->removeFromParent();
    });
    addChild(popup, kPopupDepth, kPopupTag);
}

// The last question before the event, reached from the cell directly or after an unlock. "Yes"
// leaves the popup standing: goEventScene replaces the whole scene, and its own guard absorbs
// further taps during the fade.
void LimeTalk::createEventStartCheckPop(int logIndex, int episode, int part) {
    engine::Node* popup = engine::LayoutLoader::load(kStartLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanel);
    hangText(panel, "label1", kStartQuestion, kBodyFont, kQuestionSize, engine::Color3B::kBlack);
    hangText(panel, "label2", kEventTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    addScaleTouch(widgetIn(panel, "btnYes"), [this, logIndex, episode, part] {
        Sounds::playSE(kDecideSound);
        goEventScene(logIndex, episode, part);
    });
    addScaleTouch(widgetIn(panel, "btnNo"), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kPopupDepth, kPopupTag);
}

// Shown when save data exists for this part. "Yes" starts with the save untouched, so the event
// can pick it up; "No" erases the save first and starts anew; closing changes nothing.
void LimeTalk::createInterruptionPoint(int heroine, int episode, int part, int logIndex) {
    engine::Node* popup = engine::LayoutLoader::load(kInterruptedLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanel);
    hangText(panel, "label2", kInterruptedTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    addScaleTouch(widgetIn(panel, "btnYes"), [this, logIndex, episode, part] {
        Sounds::playSE(kDecideSound);
        goEventScene(logIndex, episode, part);
    });
    addScaleTouch(widgetIn(panel, "btnNo"), [this, heroine, logIndex, episode, part] {
        Sounds::playSE(kDecideSound);
        // goEventScene has the same guard, but it would come too late here. After "Yes", a tap on
        // "No" during the fade would already have erased the save of the event now starting.
        if (eventStarting) return;
        resetEventSaveData(heroine, episode, part);
        goEventScene(logIndex, episode, part);
    });
    addTintTouch(widgetIn(panel, "btnClose"), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kPopupDepth, kPopupTag);
}

// Finds the newest log line of this event part, or kNoIndex if there is none. It backs up
// goEventScene when the caller has no index to give.
int LimeTalk::eventLogIndex(int episode, int part) const {
    // Copied into a list of its own, since the map returned by getLimeLog is a temporary that ends
    // with this statement.
    const engine::DataList lines = getLimeLog(currentCharaName).get(kLogLinesKey).asList();
    // Counts from the size down to 1 and reads at n - 1, because an unsigned index cannot drop
    // below zero to end the loop. With 5 lines it reads 4, 3, 2, 1, 0, and with an empty log it
    // does not run.
    for (std::size_t n = lines.size(); n > 0; --n) {
        const DataValue& line = lines.at(n - 1);
        if (line.get(talkEntryKey::kTalkTag).asInt() == talkEvent && line.get(talkEntryKey::kEventPart).isNumber() &&
            line.get(talkEntryKey::kEventPart).asInt() == part &&
            DataValue(line.get(talkEntryKey::kMessage).asString()).asInt() == episode) {
            return static_cast<int>(n - 1);
        }
    }
    return kNoIndex;
}

// All refusals come before the first write, so a start that is turned down leaves the stored state
// as it was and can be tried again. After them the method writes the log index, episode and part,
// flushes, and changes the scene.
void LimeTalk::goEventScene(int logIndex, int episode, int part) {
    // One start per room: repeated taps while the fade runs change nothing.
    if (eventStarting) return;
    if (part != kFirstPart && part != kSecondPart && part != kEndingPart) {
        engine::Log::error(kTag, "%s's event %d has no part (%d); not started", currentCharaName.c_str(), episode,
                           part);
        return;
    }
    // The story event marks the log line at this index: never a stale one left by another event.
    if (logIndex == kNoIndex) logIndex = eventLogIndex(episode, part);
    // Reached when the search found nothing either. The index is stored for the story event to
    // use, so a start without a line would have nothing to mark.
    if (logIndex == kNoIndex) {
        engine::Log::error(kTag, "%s's event %d part %d has no line in her log; not started", currentCharaName.c_str(),
                           episode, part);
        return;
    }
    // Set after the checks and before the first write. Set any earlier, a refused start would
    // block the later ones in this room.
    eventStarting = true;
    const std::string episodeText = std::to_string(episode);
    store().setInt(key(kResultPosPrefix), logIndex);
    store().setString(key(kPartSelectPrefix), kPartKeyPrefix + episodeText);
    store().setInt(key(kEventTalkNumPrefix), DataValue(episodeText).asInt());
    store().setInt(key(kPlayPartPrefix), part);
    store().setInt(kOpenRoomKey, currentCharaId);
    store().setInt(key(kEpisodeNowPrefix), episode);
    // Starting a second part or an ending marks the episode as open, so cells built later show the
    // free badge. After an unlock popup this repeats a value already stored.
    if (part != kFirstPart) store().setBool(kUnlockPrefix + currentCharaName + "_" + episodeText, true);
    // Everything the next scene reads has to be stored before the change begins.
    store().flush();
    // Set before Loading::createScene is called, so the target is already in place while the
    // loading scene is being built.
    GameManager::getInstance()->currentScene = kSceneEvent;
    navigationLocked = true;
    if (engine::Scene* loading = Loading::createScene()) {
        engine::Director::instance().replaceScene(engine::Transition::fade(kLoadingFadeTime, loading));
    }
}

// Opens the tutorial and hands out its drinks. If the layout does not load, it returns before
// giving anything.
void LimeTalk::createLimeTutorialPop() {
    engine::Node* popup = engine::LayoutLoader::load(kTutorialLayout);
    if (!popup) return;
    // The drinks come with the tutorial itself: leaving it half-read must not lose them.
    store().setInt(kDrinkKey, store().getInt(kDrinkKey, 0) + kTutorialDrinks);
    // Stored in the same flush as the drinks, so the gift and the mark that it was given are
    // written together. The calling cell sets the same key again.
    store().setBool(kTutorialKey, true);
    store().flush();
    addChild(popup, kTutorialDepth, kTutorialTag);
    std::array<engine::Node*, kTutorialPages> pages{};
    // Collects the pages in order: index 0 is "Node_1" and index 2 is "Node_3". A missing page
    // leaves a null entry, which the page-turning function checks for.
    for (int page = 0; page < kTutorialPages; ++page) {
        engine::Node* node = findByName(popup, "Node_" + std::to_string(page + 1));
        pages[static_cast<std::size_t>(page)] = node;
        if (auto* text = dynamic_cast<engine::Text*>(findByName(node, kTutorialText))) {
            text->setFontName(kThickFont);
            text->setFontSize(static_cast<float>(kTitleSize));
            text->setTextColor({255, 255, 255, 255});
            text->setAnchorPoint(kTutorialTextAnchor);
            text->setPosition({0.0f, 0.0f});
            text->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        }
    }
    // Hides one page and shows the following one. The argument may be 0 or 1: with 2, the index
    // from + 1 would lie past the end of the three pages. The array is copied into the function
    // because the local one ends with this method.
    const auto turn = [pages](int from) {
        Sounds::playSE(kCloseSound);
        if (pages[static_cast<std::size_t>(from)]) pages[static_cast<std::size_t>(from)]->setVisible(false);
        if (pages[static_cast<std::size_t>(from) + 1]) pages[static_cast<std::size_t>(from) + 1]->setVisible(true);
    };
    addScaleTouch(widgetIn(pages[0], "btnNext"), [turn] { turn(0); });
    addScaleTouch(widgetIn(pages[1], "btnOk"), [turn] { turn(1); });
    // The last page closes the popup. There is nothing left to grant here, since the drinks were
    // stored when it opened.
    addScaleTouch(widgetIn(pages[2], "btnOk"), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
}
