#pragma once
// Every scene and popup of the game, opened headlessly as a player reaches it, on the shipped
// resources: at each window size, from each state of a save, each screen starts in a fresh data
// folder with empty picture and font caches (so one screen cannot change what the next shows), is given time to settle,
// and is then checked by ScreenRules. Warnings and errors logged on the way are findings too. A screen that cannot be
// reached (a button it taps is missing) is a finding of its own, so a renamed button cannot hide a
// screen from the check.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tools/screen-check/ScreenRules.h"

namespace engine::testing {
class HeadlessApp;
}

class ScreenTour {
public:
    struct WindowSize {
        const char* name;
        engine::Size pixels;
    };
    struct SaveState {
        const char* name;
        void (*prepare)();
    };
    // Opens the screen from a prepared save; false when a step could not be taken. The screen is
    // checked after `settleSeconds` more (a screen that moves on by itself wants less).
    struct Screen {
        static constexpr double kSettleSeconds = 3.0;
        const char* name;
        std::function<bool(engine::testing::HeadlessApp&)> open;
        double settleSeconds = kSettleSeconds;
    };
    // One screen as checked: "size/save/screen" and what was found.
    struct Visit {
        std::string name;
        std::vector<ScreenFinding> findings;
    };
    // Called with the app while the checked screen is running (the contact sheet draws it then).
    using Observer = std::function<void(const std::string& name, engine::testing::HeadlessApp& app)>;

    // `resources` is the folder that holds res/.
    explicit ScreenTour(std::filesystem::path resources) : resources_(std::move(resources)) {}

    [[nodiscard]] static const std::vector<WindowSize>& windowSizes();
    [[nodiscard]] static const std::vector<SaveState>& saveStates();
    [[nodiscard]] static const std::vector<Screen>& screens();

    // One screen at one size from one save.
    [[nodiscard]] Visit visit(const WindowSize& size, const SaveState& save, const Screen& screen,
                              const Observer& observer = {}) const;

private:
    std::filesystem::path resources_;
};
