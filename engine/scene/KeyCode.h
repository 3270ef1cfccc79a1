#pragma once
// Key codes delivered to key listeners. The desktop runner maps Escape and Backspace to Back; the
// numbering is fixed because game data and tests use the numbers (Back is 6).

namespace engine {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
};

}  // namespace engine
