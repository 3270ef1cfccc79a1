#pragma once
// The shared vocabulary of a LIME talk: the kinds of talk script entry (`talkTag`), who speaks a line
// (`talkerTag`), the keys of a script entry, and the per-heroine phase of the talk engine (`limePhase`,
// stored as an int under "limeLimePhase_" + name). The background engine (LimeEngine), the talk room,
// the message bar, the event entry and the story event all read and write these values; the stored
// forms are plain ints, so a value read from a save file may be one that no enumerator names.

// The kind of a talk line.
enum talkTag : int {
    talkText = 0,
    talkQuestion = 1,
    talkPicture = 2,
    talkEvent = 3,
    talkEpisodeEnd = 4,
    talkFollowUp = 5,
    talkEventText = 6,
    talkStamp = 7,
    talkTextNoTyping = 8,
    talkPause = 10,
};

// Who a talk line belongs to.
enum talkerTag : int {
    talkerHeroine = 0,
    talkerPlayer = 1,
    talkerTitleBar = 2,
};

// Where a heroine's talk stands. Values 4, 5 and 6 are never written.
enum limePhase : int {
    phaseNextLine = 0,    // the next scripted line is due once the reply wait has run out
    phaseWaitChoice = 1,  // a question waits for the player's answer
    phaseReplyDue = 2,    // the player has answered; the reply follows when the wait has run out
    phaseWaitEvent = 3,   // a second-part or ending event waits to be played
    phaseTalkEnd = 7,     // the talk script is finished
    phaseEventText = 8,   // an in-chat event text is due or playing
    phasePause = 9,       // a pause marker was reached; the talk waits for her talk room to open
};

// Keys of a talk script entry ("limeTalkList"[name][i]) and of the LIME log lines copied from them.
namespace talkEntryKey {
inline constexpr const char* kMessage = "message";
inline constexpr const char* kTalkTag = "talkTag";
inline constexpr const char* kTalkerTag = "talkerTag";
inline constexpr const char* kEventPart = "eventPart";
inline constexpr const char* kEventPlayMode = "eventPlayMode";
inline constexpr const char* kQuestionList = "questionList";
inline constexpr const char* kAnswerList = "answerList";
inline constexpr const char* kEventInLimeList = "eventInLimeList";
}  // namespace talkEntryKey
