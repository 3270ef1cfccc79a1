#pragma once
// The prologue (scene 1): thirteen text pictures over a dark background, tapped through one by one; from
// the fourth on, a flashback layout with grey-scaled stills of three heroines behind them; at the end a
// last line typed out character by character, a white-out and a final tap. Shown at the first launch
// (then the loader follows) and when the player replays it from my page (then my page follows).
//
// States: 0 the opening pages, 1 the flashback pages, 2 the last line, 3 the final tap. A tap is taken
// only while tapEnabled; a page change, the typing and the white-out clear it until they are done.
// The engine owns the scene; the layer borrows the nodes of its own tree.

#include <string>

#include "core/Common.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

class Opening : public Common {
public:
    static constexpr int kStatePages = 0;
    static constexpr int kStateFlashback = 1;
    static constexpr int kStateLastLine = 2;
    static constexpr int kStateFinalTap = 3;
    static constexpr int kPageCount = 13;
    // The text pictures are "text_op_%d.png" for 1 to kPageCount.
    static constexpr const char* kPageFramePrefix = "text_op_";
    static constexpr const char* kPageFrameSuffix = ".png";
    static constexpr const char* kLastLine = "「これからは、ずっと一緒だね」";
    static constexpr const char* kTypewriterTimer = "autoText";
    static constexpr double kTypewriterSeconds = 0.1;
    static constexpr double kTypewriterDelaySeconds = 1.0;
    static constexpr int kMusicId = 11;
    static constexpr const char* kGreyRateUniform = "u_Rate";

    static engine::Scene* createScene();
    static Opening* create();

    bool init() override;

    void setOpeningScene();
    // What a tap does; the set-up calls it once to show the first picture. The argument is not used.
    void updateText(float dt);
    // One step of the state machine.
    void OpeningAnimation();
    // One typewriter tick of the last line.
    void autoText(float dt);

    int prologueState = kStatePages;
    int pageIndex = -1;
    bool tapEnabled = true;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* pageSprite = nullptr;
    engine::Node* nextMarker = nullptr;
    engine::Node* flashbackLayout = nullptr;
    engine::Node* effectLayout = nullptr;
    engine::Label* lineLabel = nullptr;
    std::string lastLine;
    unsigned typePos = 0;

protected:
    Opening() = default;

private:
    void showPage(int pictureNumber);
    void addNextMarker();
    void openFlashback();
    void startLastLine();
    void whiteOut();
    void leave();

    engine::RefPtr<engine::Timeline> flashbackTimeline;
    engine::RefPtr<engine::Timeline> effectTimeline;
};
