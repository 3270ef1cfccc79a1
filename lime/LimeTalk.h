#pragma once
// The LIME talk room of one heroine (scene 8 of currentScene): her talk as a list of message cells
// rebuilt from her LIME log, her background, the header, her intimacy gauge, the message bar through
// which the player answers and the overlay of in-talk event texts. While it is open the room drives her
// talk itself, one tick a second (typing indicator, one post every four ticks); the scene base's LIME
// pass keeps running here for the other heroines.
//
// One class split by concern, each section in its own file: LimeTalk.cpp (set-up, gauge and line
// flow), LimeTalkCells.cpp (message cells and the rebuild), LimeTalkEventCell.cpp (event cells),
// LimeTalkMessageBar.cpp (answers and hint glasses), LimeTalkEventText.cpp (in-talk event overlay).
// The heroine's state lives in the settings store and her log; the widget pointers borrow nodes of the
// scene's own tree, which the engine owns.

#include <array>
#include <functional>
#include <string>

#include "core/Common.h"
#include "engine/base/Color.h"
#include "engine/base/DataValue.h"
#include "engine/base/Geometry.h"

namespace engine {
class Timeline;
}  // namespace engine

class LimeTalk : public Common {
public:
    static constexpr int kChoiceCount = 3;
    // The words beside the meter that say it shows the intimacy now, not the highest reached.
    static constexpr const char* kGaugeCaptionName = "intimacyNowCaption";
    // Ticks of typing before the open heroine's next post.
    static constexpr int kTypingTicks = 3;
    static constexpr const char* kTickTimer = "LimeTalk::updateLime";
    static constexpr const char* kMessageBarTimer = "updateMessagebar";
    static constexpr const char* kAutoTextTimer = "autoText";

    static engine::Scene* createScene();
    static LimeTalk* create();

    bool init() override;
    // The base entry hook, then the way back is open.
    void onEntered() override;
    // Adds the room's own sheets to the ones the base loads.
    void preloadSpriteCache() override;

    // ---- line flow (LimeTalk.cpp) -------------------------------------------------------------------
    void addTalk();
    // One tick of the open heroine's talk; dt is not used. Hides the base's pass of the same name,
    // which the base schedules under its own key for the other heroines.
    void updateLime(float dt);
    void addNormalTalk();
    void addAnswerTalk();
    // A copy of the entry at the talk position (or after it); empty past the end of the script.
    [[nodiscard]] engine::DataMap getNowCell() const;
    [[nodiscard]] engine::DataMap getNextCell() const;

    // ---- message cells (LimeTalkCells.cpp) ----------------------------------------------------------
    void insertLineMessage(int characterId, const std::string& message, int talkerTag, int talkTag, int eventPlayMode,
                           int eventPart, int logIndex);
    // The rounded bubble: 36 points, nine per corner, filled and outlined in `colour`.
    static engine::Node* getDrawBox(engine::Size size, double radius, engine::Color4F colour);
    void reloadTalkCell();
    // A picture path from the data, inside "res/"; empty (and logged) when it would leave it.
    [[nodiscard]] static std::string safePicturePath(const std::string& text);

    // ---- event cell (LimeTalkEventCell.cpp) ---------------------------------------------------------
    // Fills `cell` for an event line and returns the height it adds.
    float buildEventCell(engine::Node* cell, const std::string& text, int eventPart, int eventPlayMode, int logIndex);
    // The cell button's feel: 1.05 on press, back on cancel; release runs onRelease.
    static void addEventCellTouch(engine::Button* button, std::function<void()> onRelease);
    void createLimeTutorialPop();

    // ---- event entry (LimeTalkEventEntry.cpp) -------------------------------------------------------
    // The tap on an event cell: the unlock, the start confirmation or the interrupted-event popup.
    void onEventCellTapped(engine::Node* button, const std::string& unlockKey, int eventPart,
                           engine::Node* staminaBadge, int logIndex, const std::string& episodeText);
    void createEventUnlockPop(const std::string& unlockKey, engine::Node* staminaBadge, int logIndex, int episode,
                              int part);
    void createEventStartCheckPop(int logIndex, int episode, int part);
    void createInterruptionPoint(int heroine, int episode, int part, int logIndex);
    // Writes what the story event reads and leaves for it through the loading screen; once per room.
    void goEventScene(int logIndex, int episode, int part);
    // The log index of the heroine's newest event line of that episode and part, or -1.
    [[nodiscard]] int eventLogIndex(int episode, int part) const;
    // Whether the first part of an episode is cleared in the heroine's log (true when the log has none).
    [[nodiscard]] bool firstPartCleared(const std::string& episodeText) const;

    // ---- message bar (LimeTalkMessageBar.cpp) -------------------------------------------------------
    void messageBarSetting();
    void updateMessagebar(float dt);
    void setMessageMode(bool usable);
    void setQuestion();
    void setHint(bool show);
    void animationMessageBar(bool open);
    void sendAnswer(int chara, const std::string& text, int heart);
    // The release of choice button k.
    void chooseAnswer(int k);
    // The reply wait in seconds for the room's heroine, from the table by heroine and episode plus
    // its random part.
    [[nodiscard]] int replyWait() const;

    // ---- answer retry and hint videos (LimeTalkRetry.cpp) -------------------------------------------
    void createReselectButton();
    void openReselectPopup();
    // Takes the answer back: the question waits again, its cell and log line go, the intimacy and the
    // previews return.
    void undoLastAnswer();
    void createHintMoviePop();
    void openHintGlassesPopup();
    // The item badge of the hint glasses: hidden below one pair.
    void showHintItemCount(int n);
    void buildBadge(engine::Sprite* badge, int heart);
    // The talk list's height beside a closed bar.
    [[nodiscard]] float closedListHeight() const;
    void removeReselectOffer();

    // ---- in-talk event text (LimeTalkEventText.cpp) -------------------------------------------------
    void createEventObject();
    void setEventObjectMode(bool on);
    void setEventData(const engine::DataMap& line);
    void setCharaSprite(int id);
    void autoText(float dt);
    void onEventSendTapped();
    // The "eventInLimeList" of the entry at the talk position (null when there is none).
    [[nodiscard]] const engine::DataValue& eventTextLines() const;

    // ---- members ------------------------------------------------------------------------------------
    engine::Node* messageBar = nullptr;
    engine::Node* lastAnswerCell = nullptr;
    int lastAnswerHeart = 0;
    // What the answer chosen last really changed of the intimacy (after clamping) and its text, so
    // that taking it back undoes exactly that.
    float answerIntimacyChange = 0.0f;
    std::string lastAnswerText;
    engine::Node* messageBarNode = nullptr;
    // The bar's timelines ("in", "out"); bound to messageBar, which owns it.
    engine::Timeline* messageBarTimeline = nullptr;
    engine::Node* messageBarPanel = nullptr;
    engine::Widget* messageBarToggle = nullptr;
    engine::Button* hintGlassesButton = nullptr;
    engine::Sprite* messageBarArrow = nullptr;
    engine::Sprite* keyboardForm = nullptr;
    std::array<engine::Button*, kChoiceCount> choiceButtons{};
    std::array<engine::Sprite*, kChoiceCount> choiceBadges{};
    engine::Node* hintItemBadge = nullptr;
    engine::Text* hintItemLabel = nullptr;
    engine::Node* eventOverlay = nullptr;
    engine::Node* eventPanel = nullptr;
    engine::Sprite* eventCharaSprite = nullptr;
    engine::Label* eventMessageLabel = nullptr;
    engine::Button* eventSendButton = nullptr;
    engine::Timeline* eventOverlayTimeline = nullptr;
    bool eventOverlayActive = false;
    unsigned eventTypePos = 0;
    std::string eventMessage;
    engine::Node* reselectButton = nullptr;
    engine::Node* reselectPopup = nullptr;
    engine::Node* typingCell = nullptr;
    int typingCountdown = 0;
    engine::DataList currentChoices;
    int episodeBarLimit = 2;
    bool reloadingLog = false;
    // Set once goEventScene has started the way to the story event.
    bool eventStarting = false;

protected:
    LimeTalk() = default;

private:
    void buildBackground();
    void buildIntimacyGauge();
    void showTypingIndicator();
    void postEventLine(const engine::DataMap& entry, const std::string& text, int talker);
    void postFollowUp(int pos);
    [[nodiscard]] std::string key(const char* prefix) const { return prefix + currentCharaName; }
    // A resource name with the heroine's name put in for its "%s".
    [[nodiscard]] std::string named(const char* format) const { return nameInto(format, currentCharaName); }
    [[nodiscard]] static std::string nameInto(const char* format, const std::string& name);
    [[nodiscard]] const engine::DataValue& script() const;
    [[nodiscard]] engine::Node* loadOlderRow();
    void addTitleBar(engine::Node*& bubble, const std::string& text);
};
