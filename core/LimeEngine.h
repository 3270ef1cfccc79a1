#pragma once
// The background half of LIME: a pass over the four heroines, run once a second on every scene, that
// counts down each heroine's reply wait and, once it has run out, posts her next scripted lines (or her
// reply to the player's answer) into her LIME log, together with everything the other screens show of
// her: the preview, the unread count, the new-message flags, the talk order, the episode counter and
// the unlocking of further heroines.
//
// The engine keeps no state between passes. Everything lives in the settings store, the LIME logs and
// the talk order, and the logs and the order are written only through Common's data layer. The heroine
// whose talk room is open is left to the room. What a pass asks of the scene it runs on (the banner,
// the sound, the talk badge) goes through a Listener, so the pass runs without a scene in tests.
// Phases and entry kinds are in LimeTypes.h.

#include <optional>
#include <string>

class LimeEngine {
public:
    // The scene side of a pass. Called on the main thread, during the pass.
    class Listener {
    public:
        virtual ~Listener() = default;
        // A pass posted for this heroine while the talks tab is not shown.
        virtual void showNewMessageBanner(int characterId) = 0;
        virtual void playSound(int soundId) = 0;
        // After every unlocked heroine's turn.
        virtual void refreshUnreadBadge() = 0;
    };

    // The new-line sound, played after a pass that posted unless a story event is shown.
    static constexpr int kNewLineSound = 23;

    // playerName is put into texts only to read what they say (an event line's episode number, a
    // stamp reply's file name); logs and previews keep the raw texts.
    explicit LimeEngine(std::string playerName);

    // One pass over the heroines 0 to 3 (Common::updateLime).
    void runPass(Listener& listener) const;

    // Posts the entry at the heroine's talk position, with a follow-up that directly follows it. True
    // when an entry was posted or handled; false when her script is exhausted (she is then in
    // phaseTalkEnd) or her data lacks the entry (logged, nothing changed).
    [[nodiscard]] bool addNormalTalk(int characterId) const;

    // Posts her reply to the player's chosen answer and moves her talk position past the question.
    // False when her data has no such reply (logged, nothing changed).
    bool addAnswerTalk(int characterId) const;

    // The talks-list preview a posted entry of this kind and text leaves, or nothing when it leaves
    // the old one. The talk room uses it too, so a picture or stamp reads the same whoever posted it.
    [[nodiscard]] static std::optional<std::string> previewOf(int talkTag, const std::string& text);

    // Unlocks a heroine once and reports it to analytics. Not flushed: the caller's next flush commits.
    static void unlockCharacter(int characterId);

private:
    std::string playerName_;
};
