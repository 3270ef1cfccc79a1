/*
 * Turns a DataMap into the text of an XML property list and reports whether anything was lost on
 * the way. writeXml() makes a fresh XmlWriter for each call; writeValue(), writeMap() and
 * writeList() then call each other down the tree, appending to one string and passing the depth
 * along for the tabs. Nulls and the part of a string after a NUL byte cannot be written, so they
 * are left out and keepsEverything_ turns false for good.
 */
#include "engine/io/PlistXmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace engine::plist {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";
// The property-list spellings of the doubles that have no digits.
constexpr std::string_view kPositiveInfinity = "+infinity";
constexpr std::string_view kNegativeInfinity = "-infinity";
constexpr std::string_view kNotANumber = "nan";
// Room for any int64 or shortest-form double.
constexpr std::size_t kNumberBuffer = 32;
// Below this every byte is a control character; tab and newline pass as they are.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kLowNibble = 0xF;
constexpr std::size_t kByteValues = 256;

// Per byte: does it need escaping, and by which named entity (none: a numeric reference).
struct EscapeTable {
    bool needed[kByteValues] = {};
    const char* entity[kByteValues] = {};
};
constexpr EscapeTable makeEscapeTable() {
    EscapeTable table;
    // Carriage return is among the bytes escaped: an XML parser turns a raw one into a newline, so
    // it would not come back as it was.
    for (std::size_t code = 0; code < kFirstPrintable; ++code) table.needed[code] = code != '\t' && code != '\n';
    constexpr std::pair<char, const char*> kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    for (const auto& [c, entity] : kEntities) {
        // The cast matters where char is signed: a byte from 0x80 up would be a negative index.
        // escape() casts for the same reason, as UTF-8 text is full of such bytes.
        table.needed[static_cast<unsigned char>(c)] = true;
        table.entity[static_cast<unsigned char>(c)] = entity;
    }
    return table;
}
constexpr EscapeTable kEscapes = makeEscapeTable();

class XmlWriter {
public:
    XmlText finish(const DataMap& root) {
        out_ += kHeader;
        writeMap(root, 0);
        out_ += kFooter;
        // Moves the text out, so a writer serves for one document only.
        return {std::move(out_), keepsEverything_};
    }

private:
    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    // One element on its own line: <tag>text</tag>.
    void element(std::string_view tag, std::string_view text, int depth, bool escaped) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        if (escaped) {
            escape(text);
        } else {
            out_ += text;
        }
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    // Plain runs are copied whole; only the bytes that need it are replaced.
    void escape(std::string_view text) {
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
            // The text is cut at the first NUL: five bytes with a NUL in the middle keep only the
            // two before it.
            text = text.substr(0, nul);
            keepsEverything_ = false;
        }
        std::size_t runStart = 0;
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            const auto code = static_cast<unsigned char>(text[pos]);
            if (!kEscapes.needed[code]) continue;
            // Flushes the plain bytes since the last escaped one; the run may be empty when two
            // escaped bytes stand side by side.
            out_.append(text, runStart, pos - runStart);
            runStart = pos + 1;
            if (const char* entity = kEscapes.entity[code]) {
                out_ += entity;
            } else {
                // Always two hex digits: a carriage return, 13, has the nibbles 0 and D and is
                // written as 0D.
                const char reference[] = {'&', '#', 'x', kHexDigits[code >> kNibbleBits], kHexDigits[code & kLowNibble],
                                          ';'};
                out_.append(reference, sizeof reference);
            }
        }
        out_.append(text, runStart, text.size() - runStart);
    }

    template <class Number>
    void number(std::string_view tag, Number value, int depth) {
        char buffer[kNumberBuffer];
        // to_chars ignores the locale, so the decimal separator is always a point, and gives a
        // double the shortest digits that read back as the same value. It adds no terminating NUL,
        // hence the length taken from result.ptr.
        const auto result = std::to_chars(buffer, buffer + kNumberBuffer, value);
        element(tag, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), depth, false);
    }

    void real(double value, int depth) {
        if (std::isnan(value)) return element("real", kNotANumber, depth, false);
        // Handled before number(), as to_chars would write a bare inf instead of the spelling used
        // here.
        if (std::isinf(value)) return element("real", value > 0 ? kPositiveInfinity : kNegativeInfinity, depth, false);
        number("real", value, depth);
    }

    void writeValue(const DataValue& value, int depth) {
        switch (value.type()) {
            case DataType::Int:
                return number("integer", value.asInt64(), depth);
            case DataType::Float:
                return real(value.asFloat(), depth);
            case DataType::Bool:
                indent(depth);
                out_ += value.asBool() ? "<true/>\n" : "<false/>\n";
                return;
            case DataType::String:
                return element("string", value.asString(), depth, true);
            case DataType::Map:
                return writeMap(value.asMap(), depth);
            case DataType::List:
                return writeList(value.asList(), depth);
            case DataType::Null:
                // Reached for nulls inside a list, since writeMap() skips its own. The later items
                // move up: 1, null, 3 is written as 1, 3.
                keepsEverything_ = false;
                return;
        }
    }

    // An empty container (or one holding only nulls) is written self-closed, as libplist does.
    template <class Items, class HasValue>
    bool openContainer(std::string_view tag, const Items& items, HasValue hasValue, int depth) {
        const bool any = std::any_of(items.begin(), items.end(), hasValue);
        // Noted here because the caller returns at once when nothing is to be written and never
        // reaches the nulls. A container that was empty from the start loses nothing.
        if (!any && !items.empty()) keepsEverything_ = false;
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += any ? ">\n" : "/>\n";
        // False means the element is already complete: the caller must write neither items nor a
        // closing tag.
        return any;
    }

    void closeContainer(std::string_view tag, int depth) {
        indent(depth);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    void writeMap(const DataMap& map, int depth) {
        const auto hasValue = [](const auto& item) { return !item.second.isNull(); };
        if (!openContainer("dict", map, hasValue, depth)) return;
        for (const auto& [key, item] : map) {
            // Tested before the key is written, as a key without a value would pair up with the
            // next key and break the dictionary.
            if (item.isNull()) {
                keepsEverything_ = false;
                continue;
            }
            element("key", key, depth + 1, true);
            writeValue(item, depth + 1);
        }
        closeContainer("dict", depth);
    }

    void writeList(const DataList& list, int depth) {
        const auto hasValue = [](const DataValue& item) { return !item.isNull(); };
        if (!openContainer("array", list, hasValue, depth)) return;
        // Nulls need no test here: writeValue() writes nothing for them, not even the indent, and
        // records the loss.
        for (const DataValue& item : list) writeValue(item, depth + 1);
        closeContainer("array", depth);
    }

    std::string out_;
    bool keepsEverything_ = true;
};

}  // namespace

XmlText writeXml(const DataMap& root) { return XmlWriter().finish(root); }

}  // namespace engine::plist
