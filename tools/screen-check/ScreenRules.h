#pragma once
// What a player would see wrong on one screen, read from the scene graph as it stands after a frame:
// - text-overflow: a label's text is larger than the fixed box it was given;
// - text-outside-panel: a label's text leaves the picture or panel it sits on;
// - cut-off: a picture or text lies partly outside the visible area (backgrounds that span the
//   screen and anything moving, such as a panel sliding in, are left alone);
// - above-cover: while a dim cover is up (a touch-taking panel with a see-through colour over the
//   whole screen), something not in its popup draws after it;
// - no-way-out: a popup with no button on screen and a cover that ignores taps;
// - font-fallback: a label names a font it cannot draw with, so another one stands in;
// - missing-picture: a sprite shows the grey stand-in of a picture that is not there.
// Each finding names the node by its path from the scene: node names, or the class for unnamed
// nodes, with the place among its siblings when a name repeats.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

struct ScreenFinding {
    std::string rule;
    std::string path;
    std::string detail;
    bool operator==(const ScreenFinding&) const = default;
};

class ScreenRules {
public:
    // Points a box may be off by before it counts: rounding of positions and glyph advances.
    static constexpr float kTolerance = 2.f;

    // `visible` is the visible area in world points.
    [[nodiscard]] static std::vector<ScreenFinding> check(engine::Node& scene, const engine::Rect& visible);
};
