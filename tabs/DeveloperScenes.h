#pragma once
// The scenes the game itself never opens, by the names a developer gives the desktop build
// (--scene DebugScenario, Shooting or HelloWorld). Opening one first loads the save data as the
// loader does (and writes the first-launch files into a data folder that has none), so that a story event
// started from the debug screen finds its scripts. Nothing here is reachable from the game's screens.

#include <string>
#include <string_view>
#include <vector>

class DeveloperScenes {
public:
    [[nodiscard]] static std::vector<std::string> names();
    // Replaces the running scene with the named one; false (logged with the known names) for a name
    // it does not know, and the running scene stays.
    static bool open(std::string_view name);
};
