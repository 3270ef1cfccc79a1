#pragma once
// What a sprite or widget shows: a frame of a loaded sprite sheet or a whole picture file. Widgets keep
// the reference and resolve it when they show it; a missing frame or file resolves to null, which the
// drawing code shows as the grey placeholder box (the caches log the miss once).

#include <string>

#include "engine/render/SpriteFrame.h"

namespace engine {

struct Picture {
    enum class Source { Frame, File };

    Source source = Source::Frame;
    std::string name;

    [[nodiscard]] static Picture frame(std::string name) { return {Source::Frame, std::move(name)}; }
    [[nodiscard]] static Picture file(std::string name) { return {Source::File, std::move(name)}; }
    [[nodiscard]] bool empty() const { return name.empty(); }
    // The frame to draw, or null when the picture is empty or missing.
    [[nodiscard]] SpriteFrame* resolve() const;
    bool operator==(const Picture&) const = default;
};

}  // namespace engine
