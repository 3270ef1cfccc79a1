#pragma once
// The ways back out of the side scenes, shared by the swipe, the back key and the header's return
// buttons: the talk room goes back to the talks tab, the gallery to my page, each sliding in from the
// left. Stateless; what each way resets besides is written by its caller's rule.

class SceneNavigation {
public:
    static constexpr double kSlideSeconds = 0.3;

    // Forgets the open heroine (talkCharacterId); with forgetStored also "nowTalkCharaId" (flushed).
    static void backToTalks(bool forgetStored);
    static void backToMypage();
};
