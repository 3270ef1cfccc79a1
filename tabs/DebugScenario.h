#pragma once
// A developer screen that starts any story event directly: heroine, episode, part, intimacy and the
// final judgement are picked with left and right buttons, and "btnStart" writes the event's keys and
// goes through the loading scene into the event. The game never opens it; the desktop build does with
// --scene DebugScenario. The values live only on the open screen. The engine owns the scene.

#include "core/Common.h"

namespace engine {
class Text;
}

class DebugScenario : public Common {
public:
    static constexpr int kFirstEpisode = 1;
    static constexpr int kFinalEpisode = 4;
    static constexpr int kFirstPart = 0;
    static constexpr int kEndingPart = 2;
    static constexpr int kIntimacyMax = 100;
    // Written as the event's log line: no line, so the event marks none of the talk's lines.
    static constexpr int kNoLogLine = -1;

    static engine::Scene* createScene();
    static DebugScenario* create();

    bool init() override;
    // Only opens the way back: neither the LIME engine nor the interstitial run here.
    void onEntered() override;
    // Writes the event's keys and goes to the loading scene.
    void startEvent();

    int debugCharaId = 0;
    int debugEpisode = kFirstEpisode;
    int debugPart = kFirstPart;
    int debugIntimacy = 0;
    bool debugJudgeOk = false;

protected:
    DebugScenario() = default;

private:
    // One left/right pair: the value it steps and the range it wraps in.
    struct Stepper {
        const char* left;
        const char* right;
        int DebugScenario::*value;
        int low;
        int high;
    };
    void step(const Stepper& stepper, int delta);
    void showValues();

    engine::Node* layout = nullptr;
};
