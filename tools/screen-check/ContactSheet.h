#pragma once
// A contact sheet for a person to look over: screens as small pictures in rows, each with its name
// under it, written as one PNG. The names are drawn with the desktop's font; without one the
// pictures still come, uncaptioned.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class FontLibrary;
}

class ContactSheet {
public:
    // Screens shrink by this much.
    static constexpr int kShrink = 4;
    static constexpr int kColumns = 8;

    ContactSheet();
    ~ContactSheet();

    // `rgba` is the screen's pixels, top row first.
    void add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);
    // False (logged) when the file cannot be written or there is nothing to write.
    [[nodiscard]] bool write(const std::filesystem::path& file) const;

private:
    struct Tile {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    void caption(std::vector<std::uint8_t>& sheet, int sheetWidth, int x, int y, const std::string& text) const;

    std::vector<Tile> tiles_;
    // Opened for the first sheet written.
    mutable std::unique_ptr<engine::FontLibrary> fonts_;
};
