#pragma once
// The settings keys and script-line keys the story event reads and writes, in one place, so that the
// scene's files agree on the spelling. Per-heroine keys are a prefix joined to the heroine's name
// (heroineKey); per-event save keys are formats of name, episode and part (EventSavePoints.cpp).

#include <string>
#include <string_view>

namespace eventKey {

// Written by the talk room before the switch.
inline constexpr const char* kNowTalkChara = "nowTalkCharaId";
inline constexpr const char* kPartSelect = "partSelect";
inline constexpr const char* kEpisode = "talkNowEpisodeNum_";
inline constexpr const char* kAnswerEpisode = "eventTalkNum";
inline constexpr const char* kPlayPart = "eventPlayPartNumber";
inline constexpr const char* kResultPos = "eventResultPos_";
// The heroine's state that the event reads and moves on.
inline constexpr const char* kIntimacy = "characterIntimacyGauge";
inline constexpr const char* kFinalJudge = "finalJudge";
inline constexpr const char* kDuePart = "eventPartNumber_";
inline constexpr const char* kEpisodeLock = "talkEpisodeLock_";
inline constexpr const char* kLimePhase = "limeLimePhase_";
inline constexpr const char* kFirstClear = "questFirstClear_";
// The text machine's own bookkeeping.
inline constexpr const char* kTalkPos = "eventTalkPos_";
inline constexpr const char* kIsAnswer = "eventIsAnswer_";
inline constexpr const char* kReactionCount = "eventQuestionPos_";
// The choices.
inline constexpr const char* kSelectAnswer = "eventSelectAnswerNumber_";
inline constexpr const char* kQuestionOpen = "eventQuestion_";
inline constexpr const char* kHintDrawn = "hintDraw_";
inline constexpr const char* kHintItems = "itemHintNum";
inline std::string heroineKey(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}

}  // namespace eventKey

// Keys of one event script line (and of the answer maps of a question line).
namespace lineKey {
inline constexpr const char* kTalkTag = "talkTag";
inline constexpr const char* kUiMode = "uiMode";
inline constexpr const char* kDrawItemName = "drawItemName";
inline constexpr const char* kName = "name";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kCharaVisible = "charaVisible";
inline constexpr const char* kCharaNumber = "charaNumber";
inline constexpr const char* kFaceName = "faceName";
inline constexpr const char* kCharaZoom = "eventCharaZoom";
inline constexpr const char* kAnimationTag = "animationTag";
inline constexpr const char* kSeNumber = "eventSeNumber";
inline constexpr const char* kBgmNumber = "eventBgmNumber";
inline constexpr const char* kBgmOff = "eventBgmOff";
inline constexpr const char* kBackGround = "backGround";
inline constexpr const char* kStill = "still";
inline constexpr const char* kQuestionPos = "eventQuestionPos";
inline constexpr const char* kQuestionList = "questionList";
inline constexpr const char* kAnswerList = "answerList";
inline constexpr const char* kHeart = "heart";
inline constexpr const char* kFinalJudge = "finalJudge";
}  // namespace lineKey
