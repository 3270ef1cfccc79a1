// Linked into the game's test and benchmark programs (the object library game_wired): every scene is
// wired before main runs, as the desktop entry point wires it before the launch.

#include "game/GameWiring.h"

namespace {

[[maybe_unused]] const bool kWired = [] {
    wireGame();
    return true;
}();

}  // namespace
