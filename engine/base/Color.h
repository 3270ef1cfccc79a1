/*
 * Plain colour values that default to white, opaque where there is an alpha, compare channel by
 * channel and convert from bytes to floats.
 */
#pragma once
// Colours: 8-bit channels for nodes and layouts, floats for the renderer.

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static const Color3B kWhite;
    static const Color3B kBlack;
};
// Defined outside the struct because a constexpr object needs its type complete.
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F&) const = default;
    // Maps 255 to 1 and 51 to 0.2.
    static constexpr Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
};

}  // namespace engine
