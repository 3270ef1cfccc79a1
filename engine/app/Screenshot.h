#pragma once
// Writes a frame's pixels (RGBA, top row first) to a PNG file, for --screenshot.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class Screenshot {
public:
    // False (and a log line) when the file cannot be written.
    [[nodiscard]] static bool writePng(const std::filesystem::path& file, int width, int height,
                                       const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
