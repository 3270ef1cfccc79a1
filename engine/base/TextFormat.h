#pragma once
// Puts the player's name into texts that come from data. Data texts are never printf formats: only
// "%s" (the first `maxNames` of them) and "%%" are replaced; every other byte, including a lone "%"
// or "%d", stays as it is.

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string formatText(std::string_view text, std::string_view name, int maxNames = 2);

}  // namespace engine
