/*
 * Finds a picture's width and height in its leading bytes by following the PNG or JPEG layout. The
 * PNG signature selects a read at fixed offsets; anything else goes to the JPEG path, which walks
 * from segment to segment until a frame header turns up. Both paths check the size before they
 * read through readBigEndian, and return nothing when the data ends too early.
 */
#include "engine/render/ImageHeader.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kPngWidthOffset = 16;  // signature, chunk length, "IHDR"
constexpr std::size_t kPngHeaderEnd = kPngWidthOffset + 8;

constexpr unsigned char kJpegMarkerPrefix = 0xFF;
constexpr unsigned char kJpegStartOfImage = 0xD8;
constexpr unsigned char kJpegFirstFrameMarker = 0xC0;
constexpr unsigned char kJpegLastFrameMarker = 0xCF;
// Markers in the C0..CF range that are not frame headers: Huffman tables, JPG extension, arithmetic tables.
constexpr std::array<unsigned char, 3> kJpegNonFrameMarkers{0xC4, 0xC8, 0xCC};
constexpr std::size_t kJpegFrameHeightOffset = 5;  // from the marker: marker (2), length (2), precision (1)

// The caller must have checked that offset + count lies inside bytes. Bytes 00 00 01 40 give 320.
// The unsigned char cast keeps bytes of 0x80 and up from sign-extending over the higher bits.
std::uint32_t readBigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

bool isFrameMarker(unsigned char marker) {
    if (marker < kJpegFirstFrameMarker || marker > kJpegLastFrameMarker) return false;
    for (unsigned char other : kJpegNonFrameMarkers)
        if (marker == other) return false;
    return true;
}

}  // namespace

std::optional<Size> ImageHeader::readSize(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return readPngSize(bytes);
    return readJpegSize(bytes);
}

std::optional<Size> ImageHeader::readPngSize(std::string_view bytes) {
    if (bytes.size() < kPngHeaderEnd) return std::nullopt;
    return Size(static_cast<float>(readBigEndian(bytes, kPngWidthOffset, 4)),
                static_cast<float>(readBigEndian(bytes, kPngWidthOffset + 4, 4)));
}

std::optional<Size> ImageHeader::readJpegSize(std::string_view bytes) {
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != kJpegMarkerPrefix ||
        static_cast<unsigned char>(bytes[1]) != kJpegStartOfImage)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != kJpegMarkerPrefix) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == kJpegMarkerPrefix) {  // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the two marker bytes, hence the step of 2 +
        // length below: a segment at 2 with length 16 leads to 20. Even a length of 0 moves on by
        // 2, so the loop ends.
        const std::size_t length = readBigEndian(bytes, at + 2, 2);
        if (isFrameMarker(marker)) {
            const std::size_t heightAt = at + kJpegFrameHeightOffset;
            if (heightAt + 4 > bytes.size()) return std::nullopt;
            // A frame header stores height before width, the reverse of Size.
            return Size(static_cast<float>(readBigEndian(bytes, heightAt + 2, 2)),
                        static_cast<float>(readBigEndian(bytes, heightAt, 2)));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace engine
