/*
 * Measures how deeply the containers of a property list nest and stops as soon as the limit is
 * passed. nestsWithin() picks the path by the first bytes: text goes through a flat scan that
 * counts tags, binary data through BinaryWalker. The walker must read the trailer first, since the
 * other reads rely on the sizes and bounds it checks; it then walks the object graph from the top
 * object without recursion, so deep input costs heap and not call stack.
 */
#include "engine/io/PlistNesting.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::plist {
namespace {

constexpr std::string_view kBinaryMagic = "bplist";
constexpr std::string_view kXmlSpace = " \t\r\n";

// ---- XML: count container tags; a closing tag lowers the count, a self-closing one leaves it.
bool xmlNestsWithin(std::string_view text, std::size_t limit) {
    constexpr std::string_view kContainers[] = {"dict", "array"};
    // One count serves both container names, without matching a closing tag to its opening one. A
    // dict holding two arrays side by side peaks at 2, as the first array is closed before the
    // second opens.
    std::size_t depth = 0;
    for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
        const bool closing = pos + 1 < text.size() && text[pos + 1] == '/';
        const std::size_t nameStart = pos + (closing ? 2 : 1);
        for (std::string_view name : kContainers) {
            // nameStart is at most text.size(), even for a lone bracket at the very end, so
            // compare() cannot throw.
            if (text.compare(nameStart, name.size(), name) != 0) continue;
            const std::size_t end = text.find('>', nameStart);
            const char after = nameStart + name.size() < text.size() ? text[nameStart + name.size()] : '\0';
            // The name must end here, or a longer tag name that merely starts with dict or array
            // would be counted.
            if (after != '>' && after != '/' && kXmlSpace.find(after) == std::string_view::npos) continue;
            if (closing) {
                // A stray closing tag must not wrap the unsigned count below zero.
                if (depth > 0) --depth;
            } else if (end == std::string_view::npos || text[end - 1] != '/') {
                // An opening tag whose end is missing is counted too. With a limit of 2, the third
                // container open at once ends the scan.
                if (++depth > limit) return false;
            }
        }
    }
    return true;
}

// ---- Binary: the trailer locates the offset table; containers list their children by index.
class BinaryWalker {
public:
    explicit BinaryWalker(std::string_view bytes) : bytes_(bytes) {}

    // Nothing when the trailer is not usable (libplist will reject the file).
    std::optional<bool> nestsWithin(std::size_t limit) {
        if (!readTrailer()) return std::nullopt;
        height_.assign(objectCount_, kUnvisited);
        // Depth-first with an explicit stack of containers; heights are remembered, so objects that
        // are shared are walked once.
        struct Frame {
            std::uint64_t object;
            std::vector<std::uint64_t> children;
            std::size_t next = 0;
            // Stays 0 while only leaves are met, so an empty container or one of plain values gets
            // height 1.
            std::int64_t tallestChild = 0;
        };
        std::vector<Frame> stack;
        if (!isContainer(topObject_)) return true;
        height_[topObject_] = kOnStack;
        stack.push_back({topObject_, children(topObject_)});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.children.size()) {
                const std::int64_t height = frame.tallestChild + 1;
                height_[frame.object] = height;
                stack.pop_back();
                if (!stack.empty()) stack.back().tallestChild = std::max(stack.back().tallestChild, height);
                continue;
            }
            const std::uint64_t child = frame.children[frame.next++];
            if (height_[child] == kOnStack) return false;  // a cycle
            if (height_[child] == kUnvisited) {
                if (!isContainer(child)) {
                    height_[child] = 0;
                    continue;
                }
                // stack.size() is the depth of the container being read; the child would sit one
                // level below it.
                if (stack.size() + 1 > limit) return false;
                height_[child] = kOnStack;
                // push_back may move the frames and leave the frame reference dangling, so the
                // loop must start over without touching it.
                stack.push_back({child, children(child)});
                continue;
            }
            // A child walked earlier adds its whole height below the current depth: with 3
            // containers on the stack and a height of 2 the chain is 5 deep, too much for a limit
            // of 4.
            if (stack.size() + static_cast<std::size_t>(height_[child]) > limit) return false;
            frame.tallestChild = std::max(frame.tallestChild, height_[child]);
        }
        return true;
    }

private:
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kTrailerSize = 32;
    static constexpr std::size_t kOffsetSizeAt = 6;
    static constexpr std::size_t kRefSizeAt = 7;
    static constexpr std::size_t kObjectCountAt = 8;
    static constexpr std::size_t kTopObjectAt = 16;
    static constexpr std::size_t kTableOffsetAt = 24;
    static constexpr std::size_t kMaxIntSize = 8;
    // Real heights are zero or more, so the negative marks cannot be mistaken for one.
    static constexpr std::int64_t kUnvisited = -1;
    static constexpr std::int64_t kOnStack = -2;
    static constexpr unsigned kTypeShift = 4;
    static constexpr unsigned kLowNibble = 0xF;
    static constexpr unsigned kInt = 0x1, kArray = 0xA, kSet = 0xC, kDict = 0xD;
    // A count of 15 in the marker means the count follows as an int object.
    static constexpr unsigned kCountFollows = 0xF;

    unsigned byteAt(std::size_t pos) const { return static_cast<unsigned char>(bytes_[pos]); }

    // A big-endian unsigned number of `size` bytes, or nothing when it runs past the data.
    std::optional<std::uint64_t> readNumber(std::size_t pos, std::size_t size) const {
        // pos is tested before the subtraction, which therefore cannot wrap; a sum of pos and size
        // could.
        if (size == 0 || size > kMaxIntSize || pos > bytes_.size() || bytes_.size() - pos < size) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < size; ++k) value = (value << 8) | byteAt(pos + k);
        return value;
    }

    bool readTrailer() {
        if (bytes_.size() < kHeaderSize + kTrailerSize) return false;
        end_ = bytes_.size() - kTrailerSize;
        offsetSize_ = byteAt(end_ + kOffsetSizeAt);
        refSize_ = byteAt(end_ + kRefSizeAt);
        // The size test above guarantees room for these three reads, so their results are used
        // below without a check.
        const auto count = readNumber(end_ + kObjectCountAt, kMaxIntSize);
        const auto top = readNumber(end_ + kTopObjectAt, kMaxIntSize);
        const auto table = readNumber(end_ + kTableOffsetAt, kMaxIntSize);
        // A top object below the count also rules out an empty table. Dividing the room avoids the
        // overflow that multiplying the count could bring: 100 bytes with 2-byte offsets hold at
        // most 50 objects. It also keeps height_ in proportion to the file's size.
        if (offsetSize_ == 0 || offsetSize_ > kMaxIntSize || refSize_ == 0 || refSize_ > kMaxIntSize ||
            *top >= *count || *table > end_ || (end_ - *table) / offsetSize_ < *count) {
            return false;
        }
        objectCount_ = *count;
        topObject_ = *top;
        tableOffset_ = *table;
        return true;
    }

    std::optional<std::size_t> offsetOf(std::uint64_t object) const {
        const auto offset = readNumber(tableOffset_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= end_) return std::nullopt;
        return static_cast<std::size_t>(*offset);
    }

    bool isContainer(std::uint64_t object) const {
        const auto offset = offsetOf(object);
        if (!offset) return false;
        const unsigned type = byteAt(*offset) >> kTypeShift;
        return type == kArray || type == kSet || type == kDict;
    }

    // The objects a container refers to; a dictionary's keys are strings and do not nest.
    std::vector<std::uint64_t> children(std::uint64_t object) const {
        // Called only for objects that isContainer() accepted, so the offset exists.
        std::size_t pos = *offsetOf(object);
        const unsigned marker = byteAt(pos++);
        std::uint64_t count = marker & kLowNibble;
        if (count == kCountFollows) {
            if (pos >= end_ || (byteAt(pos) >> kTypeShift) != kInt) return {};
            // The nibble is a power of two: 2 means a 4-byte number. readNumber() refuses sizes
            // above 8.
            const std::size_t size = std::size_t{1} << (byteAt(pos) & kLowNibble);
            const auto longCount = readNumber(pos + 1, size);
            if (!longCount) return {};
            count = *longCount;
            pos += 1 + size;
        }
        const bool isDict = (marker >> kTypeShift) == kDict;
        const std::uint64_t refs = isDict ? count * 2 : count;
        // The count is tested on its own because doubling it can wrap: 2^63 would give 0 refs and
        // pass. pos comes first, as a long count may have reached into the trailer and end_ - pos
        // would wrap.
        if (pos > end_ || count > (end_ - pos) / refSize_ || refs > (end_ - pos) / refSize_) return {};
        // The key references come first, all together; the value references follow them.
        if (isDict) pos += count * refSize_;
        std::vector<std::uint64_t> out;
        out.reserve(count);
        for (std::uint64_t k = 0; k < count; ++k, pos += refSize_) {
            const auto ref = readNumber(pos, refSize_);
            // Each child is used as an index into height_, so references beyond the table are
            // dropped here.
            if (ref && *ref < objectCount_) out.push_back(*ref);
        }
        return out;
    }

    std::string_view bytes_;
    std::size_t end_ = 0;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::vector<std::int64_t> height_;
};

}  // namespace

bool nestsWithin(std::string_view bytes, std::size_t limit) {
    if (bytes.substr(0, kBinaryMagic.size()) != kBinaryMagic) return xmlNestsWithin(bytes, limit);
    // An unusable trailer counts as within the limit, which leaves the verdict to the parser.
    return BinaryWalker(bytes).nestsWithin(limit).value_or(true);
}

}  // namespace engine::plist
