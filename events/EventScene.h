#pragma once
// The story event of a heroine (scene 9 of currentScene): one script of one episode and part, played
// line by line with its name plate, typed text, figures and faces, backgrounds, stills, sounds, screen
// effects and choices. The event takes everything from the settings the talk room wrote before the
// switch ("nowTalkCharaId", "partSelect", "talkNowEpisodeNum_", "eventPlayPartNumber", ...); it has no
// arguments. The script itself stays in GameManager's eventLogMap and is looked up afresh at every
// step, so an answer written into it, or a change of the ending variant, shows from the next step on.
//
// One declaration, organised by concern; each section is implemented in its own file:
//   EventScene.cpp          set-up, layout, intimacy gauge and life cycle
//   EventTextMachine.cpp    script selection, the text machine and the typewriter
//   EventPage.cpp           page taps, the long press into fast-forward and the end of a script
//   EventEffects.cpp        black and white fades, the window shake, the figure slide
//   EventLineInterpreter.cpp  the keys of one script line, applied in their fixed order
//   EventChoices.cpp        the choice panel, answers and the hint glasses
//   EventSavePoints.cpp     save points at counted lines and the catch-up when resuming
//   EventTalkLog.cpp        the talk log panel
//   EventFigures.cpp        character figures, the face table and the blink
//   EventSuspend.cpp        the suspend popup
//   EventReselect.cpp       the second chance after an answer (reselect and hint videos)
//   EventEnding.cpp         the ending screen of the final episode
//   EventEndingActions.cpp  its buttons: clear bonus, scenario reset, return and review, share
//
// The settings and line keys the files share are in EventKeys.h. The engine owns the scene; the
// layer borrows the nodes of its own tree (layoutRoot and what the event adds to itself). charaFigure
// keeps the figure last loaded alive, but it is used only while charaNode still shows it.

#include <array>
#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/base/DataValue.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class EventScene : public Common {
public:
    // ---- vocabulary -----------------------------------------------------------------------------
    // The text machine's states.
    enum textModeValue : int { normalText = 0, questionText = 1, answerEcho = 2, reactionText = 3 };
    // The episode whose part key holds the four ending scripts instead of two parts.
    static constexpr int kFinalEpisode = 4;
    // The episode when "talkNowEpisodeNum_" is absent: one default for the script, the save keys and
    // the bookkeeping, so that a save point written is also the one cleared.
    static constexpr int kDefaultEpisode = 1;
    // The whole intimacy from which the higher ending variant (and a successful ending) is reached.
    static constexpr int kHighEndingIntimacy = 80;
    static constexpr int kNoSavePoint = -1;
    static constexpr int kUnanswered = -1;
    static constexpr int kChoiceCount = 3;
    // eventPlayMode of the event's LIME log line, and the eventPart of an ending.
    static constexpr int kEventPlaying = 1;
    static constexpr int kEventCleared = 2;
    static constexpr int kEndingPart = 2;
    // The four ending scripts of the final episode.
    static constexpr std::array<const char*, 4> kEndingVariants = {"Good1", "Good2", "Bad1", "Bad2"};
    static constexpr const char* kLayoutFile = "res/EventScene.csb";

    // Timer keys of the scene's clocks.
    static constexpr const char* kTypewriterTimer = "autoText";
    static constexpr const char* kSkipCounterTimer = "skipCounter";
    static constexpr const char* kSkipTimer = "skip";
    static constexpr const char* kShakeTimer = "animationShakeWindow";
    static constexpr double kTypewriterSeconds = 0.05;
    static constexpr double kTypewriterDelaySeconds = 1.0;
    static constexpr double kSkipCounterSeconds = 0.5;
    static constexpr double kSkipSeconds = 0.2;
    static constexpr double kShakeSeconds = 0.1;
    static constexpr double kFadeHalfSeconds = 1.0;
    static constexpr double kMusicFadeSeconds = 0.2;
    static constexpr double kMusicFadeDelaySeconds = 0.1;

    // ---- set-up and life cycle (EventScene.cpp) ------------------------------------------------
    static engine::Scene* createScene();
    static EventScene* create();
    ~EventScene() override;

    bool init() override;
    void preloadSpriteCache() override;
    void eventSceneSetting();
    void pageSetting();
    // The intimacy gauge in the corner (episodes 1 to 3).
    void createIntimacyGauge();
    // Marks the event's LIME log line as being played (1), unless it was cleared (2) already.
    void markEventPlaying();
    // Whether lines[index] is this event's line of the LIME log (logged when it is not).
    [[nodiscard]] bool isOwnEventLine(const engine::DataList& lines, int index) const;
    // Writes GameManager's limeLogMap to the heroine's working copy.
    void writeLimeLog() const;
    // The episode and part being played, as the script, the save keys and the bookkeeping read them.
    [[nodiscard]] int playedEpisode() const;
    [[nodiscard]] int playedPart() const;
    // Replaces the scene by the loading scene that opens the heroine's talk room; a second call does
    // nothing (a tap during the closing fade must not replace the scene twice).
    void leaveToLimeTalk();

    // ---- script selection and text machine (EventTextMachine.cpp) ------------------------------
    // "Good1", "Good2", "Bad1" or "Bad2" from the final decision and the whole intimacy.
    static const char* endingVariant(bool finalJudge, int intimacy);
    [[nodiscard]] std::string currentEndingVariant() const;
    // A copy of the script being played; empty (logged once per step) when the event log lacks it.
    [[nodiscard]] engine::DataList getEveneTalkList() const;
    // The same script in the event log itself, for reading within one step (an answer written into
    // the log may move it); an empty list when the log lacks it.
    [[nodiscard]] const engine::DataList& currentScript() const;
    // Takes a script the event may play and that the event log lacks, or holds in a form it cannot
    // play, from the shipped starting log again (logged); false (logged) when that lacks it too.
    bool restoreMissingScripts();
    // A copy of the script line at talkPos (an empty map past the end).
    [[nodiscard]] engine::DataMap currentLine() const;
    void setText();
    void setNormalText();
    void setAnswerAfterText();
    void autoText(float dt);
    // Makes sure the typewriter tick runs (every 0.05 s); a running tick is left as it is.
    void startTypewriter(engine::Duration delay);

    // ---- page advance, skip and end of script (EventPage.cpp) ----------------------------------
    void onPageTouch(engine::TouchEventType type);
    void skipCounter(float dt);
    void skip(float dt);
    // The bookkeeping of a script played to its end, then the way out.
    void finishScript();
    // The intimacy as a whole number (truncated toward zero).
    [[nodiscard]] int wholeIntimacy() const;

    // ---- screen effects (EventEffects.cpp) -----------------------------------------------------
    void animationBlackFadeOut(float dt);
    void animationBlackFadeIn(float dt);
    void animationWhiteFadeOut(float dt);
    void animationWhiteFadeIn(float dt);
    void animationShakeWindow(float dt);
    void startShake();
    void setCharaAnimation(int animationTag);

    // ---- line interpreter (EventLineInterpreter.cpp) -------------------------------------------
    void setEventData(engine::DataMap line);
    // "eventStillUnlock_<name>_<still>": the gallery shows the still once it is true.
    static std::string stillUnlockKey(const std::string& name, int still);
    // In fast-forward the screen effects are skipped and texts are shown whole.
    [[nodiscard]] bool isFastForward() const { return skipMode && skipCount >= 1; }

    // ---- choices and answers (EventChoices.cpp) ------------------------------------------------
    void messageBarSetting();
    void setQuestion();
    void animationMessageBar(bool show);
    void sendAnswer(int id, const std::string& text, int heart);
    void setHint(bool show);
    // The release of choice button `index`.
    void answerChoice(int index);
    void refreshHintItemCount();
    void openHintGlassesPop();
    // The final decision's banner before the panel slides in; false when it cannot be shown.
    bool showTurningPoint();
    // The use button of the hint glasses popup, with the count read when the popup opened.
    void useHintGlasses(engine::Node* popup, int count);
    // Writes the chosen answer into the question line of the event log and saves the log.
    void recordAnswer(int chosen);
    // The question lines at talkPos that answer `chosen` fits: the played part's in episodes 1 to 3;
    // in the final episode every ending variant's, so that the answer is found whichever variant the
    // final decision leads to. Pointers into GameManager's eventLogMap, valid until it changes.
    std::vector<engine::DataValue*> answerAddresses(int chosen);

    // ---- save points and resume (EventSavePoints.cpp) ------------------------------------------
    void setSavePoint();
    void setSavePhaseNumber();
    void setSaveLastMessage();
    [[nodiscard]] int getSavePoint() const;
    [[nodiscard]] int getSavePhaseNumber() const;
    [[nodiscard]] std::string getSaveLastMessage() const;
    // A save key of this event: the prefix, then heroine, episode and part joined by "_".
    [[nodiscard]] std::string saveKey(const char* prefix) const;
    // Replays the script silently up to the save point; always ends (see the file).
    void catchUpToSavePoint(int point, const std::string& savedText);

    // ---- talk log (EventTalkLog.cpp) -----------------------------------------------------------
    void createTalkLog();
    void addTalkLog(const std::string& text, const std::string& name);
    void toggleTalkLog();
    // Hides the log with its panel (the ending screen covers the event).
    void hideTalkLog();

    // ---- figures and faces (EventFigures.cpp) --------------------------------------------------
    void setCharaGraph(int characterId);
    void setCharaFace(int characterId, const std::string& faceName);
    void setDuzaveFace(engine::DataMap face);
    void setMisakiFace(engine::DataMap face);
    void setItsukiFace(engine::DataMap face);
    void setMayuFace(engine::DataMap face);
    void setDuzavefatherFace(engine::DataMap face);
    void setDuzavemadFace(engine::DataMap face);
    void setLilianFace(engine::DataMap face);
    void setBossFace(engine::DataMap face);
    // The figure on screen, or null when charaNode no longer holds it.
    [[nodiscard]] engine::Node* shownFigure() const;
    // Applies a face entry to the shown figure by the character's row of the face table.
    void composeFace(int characterId, const engine::DataMap& face);

    // ---- suspend popup (EventSuspend.cpp) ------------------------------------------------------
    using Common::createInterruptionPop;
    void createInterruptionPop();

    // ---- reselect and hint videos (EventReselect.cpp) -----------------------------------------
    // Offers the answer's second chance; called right after an answer below the best.
    void createReselectButton();
    // The reselect video started: the answer is taken back and the question opens again.
    void reselectAnswer();
    // Clears the recorded answer of the question at talkPos in every script that holds it, and writes
    // the event log; false (logged, the log unchanged in memory too) when nothing or no file was written.
    bool clearRecordedAnswer();
    void restoreIntimacyBeforeAnswer();
    void createHintMoviePop();

    // ---- ending (EventEnding.cpp, EventEndingActions.cpp) -----------------------------------------
    static constexpr const char* kEndingLayout = "res/ending.csb";
    static constexpr const char* kClearBonusAnimation = "clearBonusAnimation";
    static constexpr int kEndingDepth = 111;
    static constexpr int kEndingTag = 5505;
    // The ending screen of the final episode, opened once when its script has been played.
    void createEnding();
    // The title of the good (finalJudge) or bad ending from "episodeTitleList"; "" (logged) when missing.
    [[nodiscard]] std::string endingTitle(bool finalJudge) const;
    void startEndingParticles(engine::Node* holder);
    static std::string getAnalyticsString(int characterId, bool finalJudge, int intimacy);
    [[nodiscard]] std::string getAnalyticsString(bool finalJudge, int intimacy) const;
    void attachEndingActions(engine::Node* parent);
    void openClearBonusPop();
    // Adds the clear bonus to the item counters and flushes.
    void grantClearBonus();
    void openResetScenarioPop();
    void createCheckReviewPop();
    void shareEnding(int sns);

    // ---- members --------------------------------------------------------------------------------
    int savePhase = normalText;
    int textMode = normalText;
    std::string lastMessage;
    engine::Node* layoutRoot = nullptr;
    engine::Node* charaNode = nullptr;
    engine::RefPtr<engine::Node> charaFigure;
    engine::ImageView* stillImage = nullptr;
    engine::Node* nameFrame = nullptr;
    engine::Node* messageFrame = nullptr;
    engine::Button* logButton = nullptr;
    engine::Button* interruptionButton = nullptr;
    engine::Node* messageObjParent = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* messageLabel = nullptr;
    engine::Node* itemImageParent = nullptr;
    std::string lineText;
    engine::Node* glyphImage = nullptr;
    engine::ImageView* backgroundImage = nullptr;
    engine::Node* selectNode = nullptr;
    engine::Node* switchGuard = nullptr;
    engine::Button* hintButton = nullptr;
    int lastAnswerHeart = 0;
    engine::Button* reselectButton = nullptr;
    int skipCount = 0;
    bool messageBarShown = false;
    bool skipMode = false;
    bool resumeMode = false;
    int talkPos = 0;
    int lineCount = 0;
    unsigned typedBytes = 0;
    bool talkLogShown = false;
    int effectBusy = 0;
    int resumeBgmId = 0;

    // Line interpreter.
    engine::Node* itemImage = nullptr;
    // Choices.
    std::array<engine::Button*, kChoiceCount> choiceButtons{};
    std::array<engine::Node*, kChoiceCount> choiceHintSprites{};
    engine::DataList offeredChoices;
    int bestChoiceHeart = kNoBestHeart;
    // Talk log.
    engine::Node* talkLogPanel = nullptr;
    engine::Node* talkLogNameRow = nullptr;
    engine::Node* talkLogMessageRow = nullptr;
    // The way out has started (the loading scene) or the ending is shown: the page does nothing more.
    bool leaving = false;
    bool endingShown = false;

    static constexpr int kNoBestHeart = -2;

    // Reselect: the stored intimacy just before the last answer, which the undo gives back.
    float intimacyBeforeAnswer = 0.0f;
    // Ending screen.
    engine::Node* endingRoot = nullptr;
    engine::Button* clearBonusButton = nullptr;
    engine::RefPtr<engine::Timeline> endingTimeline;
    bool clearBonusTaken = false;

protected:
    EventScene() = default;

private:
    engine::RefPtr<engine::Timeline> layoutTimeline;
    engine::RefPtr<engine::Timeline> panelTimeline;
};
