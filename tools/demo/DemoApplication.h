#pragma once
// The engine's demo: one scene that shows what the desktop backend draws (a JPEG backdrop, PNG
// sprites with actions, bold and regular Japanese text, a polygon, particles) and answers a tap by
// sending the glow there. It stands in for the game in the `mivane` program until the game is
// assembled, and the screenshot smoke test draws it.

#include "engine/app/Application.h"

namespace engine {

class DemoApplication : public Application {
public:
    bool onLaunch() override;
};

}  // namespace engine
