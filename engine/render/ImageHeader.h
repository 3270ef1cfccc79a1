#pragma once
// The pixel size written in a PNG or JPEG header, read without decoding the picture.

#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

class ImageHeader {
public:
    // The size, or nothing when the bytes are no PNG or JPEG (or are cut short).
    [[nodiscard]] static std::optional<Size> readSize(std::string_view bytes);

private:
    [[nodiscard]] static std::optional<Size> readPngSize(std::string_view bytes);
    [[nodiscard]] static std::optional<Size> readJpegSize(std::string_view bytes);
};

}  // namespace engine
