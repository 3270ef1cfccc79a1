#pragma once
// How the game's labels measure a text, for the story checks: widths in full-width characters (a
// half-width one counts half, the player's name "%s" five), and the "%" signs of a text the game
// formats with the player's name.

#include <cstddef>
#include <string>

namespace textmeasure {

// The width of the widest line of a text.
[[nodiscard]] double widestLine(const std::string& text);

// The number of lines of a text ("\n" breaks them).
[[nodiscard]] std::size_t lineCount(const std::string& text);

// The two sides of a "\n" that falls inside a word, as "忘れ|物", or "": a kanji and one kana that is
// no particle before the break and a kanji after it are okurigana joining one word.
[[nodiscard]] std::string brokenWord(const std::string& text);

// The problem with the "%" signs of a text formatted with up to `maxNames` player's names, or "": every
// "%" is "%s" or "%%".
[[nodiscard]] std::string formatProblem(const std::string& text, int maxNames);

}  // namespace textmeasure
