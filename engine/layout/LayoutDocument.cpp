/*
 * Turns the JSON text of a layout into a checked tree of nodes plus sheets, animations and
 * timeline tracks, and answers questions about the result. Tables say which keys each node type
 * takes and what shape each value must have; a checker walks the tree by those tables and adds
 * every problem to the caller's error list instead of stopping at the first. Tracks are checked
 * after the tree, because their node paths are looked up in it. A document is handed out only when
 * its parse added no error, and references() relies on that: it reads values without testing their
 * types again.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>
#include <functional>
#include <span>

#include "engine/base/Utf8.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr int kChannelMax = 255;
constexpr std::size_t kPairLength = 2;
constexpr std::size_t kColorLength = 3;

// The shapes a property value may have.
enum class Shape {
    Int,
    Opacity,
    Number,
    Bool,
    String,
    Pair,
    Scale,
    Color,
    Picture,
    Background,
    Character,
    HAlign,
    VAlign,
    ListDirection,
    ScrollDirection,
    BarDirection,
    Children
};

struct Property {
    std::string_view key;
    Shape shape;
};

// Keys that every node type accepts. A key that is in none of the tables searched for a node is an
// error, so a new property has to be entered here or in a type's own table before a layout may use
// it.
constexpr Property kCommonProperties[] = {
    {"type", Shape::String},  {"name", Shape::String},     {"tag", Shape::Int},           {"position", Shape::Pair},
    {"anchor", Shape::Pair},  {"size", Shape::Pair},       {"scale", Shape::Scale},       {"rotation", Shape::Number},
    {"visible", Shape::Bool}, {"opacity", Shape::Opacity}, {"color", Shape::Color},       {"z", Shape::Int},
    {"globalZ", Shape::Int},  {"flipX", Shape::Bool},      {"children", Shape::Children},
};

// Accepted only by types whose widget flag is set in kTypes: "touchEnabled" passes on an image and
// is an unknown key on a sprite.
constexpr Property kWidgetProperties[] = {{"touchEnabled", Shape::Bool}};
constexpr Property kSpriteProperties[] = {{"picture", Shape::Picture}};
constexpr Property kButtonProperties[] = {
    {"normal", Shape::Picture},   {"pressed", Shape::Picture},  {"disabled", Shape::Picture}, {"title", Shape::String},
    {"titleFont", Shape::String}, {"titleSize", Shape::Number}, {"titleColor", Shape::Color}, {"enabled", Shape::Bool}};
constexpr Property kTextProperties[] = {{"text", Shape::String},
                                        {"font", Shape::String},
                                        {"fontSize", Shape::Number},
                                        {"hAlign", Shape::HAlign},
                                        {"vAlign", Shape::VAlign}};
constexpr Property kBitmapTextProperties[] = {
    {"text", Shape::String}, {"font", Shape::String}, {"fontSize", Shape::Number}};
constexpr Property kAtlasTextProperties[] = {
    {"text", Shape::String}, {"glyphs", Shape::Picture}, {"glyphSize", Shape::Pair}, {"firstChar", Shape::Character}};
constexpr Property kPanelProperties[] = {
    {"background", Shape::Background}, {"picture", Shape::Picture}, {"clip", Shape::Bool}};
constexpr Property kListProperties[] = {{"direction", Shape::ListDirection},
                                        {"bounce", Shape::Bool},
                                        {"scrollBar", Shape::Bool},
                                        {"itemMargin", Shape::Number}};
constexpr Property kScrollProperties[] = {{"direction", Shape::ScrollDirection},
                                          {"innerSize", Shape::Pair},
                                          {"bounce", Shape::Bool},
                                          {"scrollBar", Shape::Bool}};
constexpr Property kBarProperties[] = {
    {"picture", Shape::Picture}, {"percent", Shape::Number}, {"direction", Shape::BarDirection}};
constexpr Property kParticleProperties[] = {{"file", Shape::String}};

// One row per value of "type". The spans only point at the tables above, so those must live as
// long as the rows do. Keys in required must be present; other keys may be left out, apart from
// "type" itself, which the checker tests on its own.
struct TypeEntry {
    std::string_view name;
    LayoutNodeType type;
    bool widget;
    std::span<const Property> own;
    std::span<const std::string_view> required;
};

constexpr std::string_view kFontRequired[] = {"font"};
constexpr std::string_view kAtlasRequired[] = {"glyphs", "glyphSize", "firstChar"};
constexpr std::string_view kFileRequired[] = {"file"};

const TypeEntry kTypes[] = {
    {"node", LayoutNodeType::Node, false, {}, {}},
    {"sprite", LayoutNodeType::Sprite, false, kSpriteProperties, {}},
    {"image", LayoutNodeType::Image, true, kSpriteProperties, {}},
    {"button", LayoutNodeType::Button, true, kButtonProperties, {}},
    {"text", LayoutNodeType::Text, true, kTextProperties, {}},
    {"bitmapText", LayoutNodeType::BitmapText, false, kBitmapTextProperties, kFontRequired},
    {"atlasText", LayoutNodeType::AtlasText, false, kAtlasTextProperties, kAtlasRequired},
    {"panel", LayoutNodeType::Panel, true, kPanelProperties, {}},
    {"listView", LayoutNodeType::ListView, true, kListProperties, {}},
    {"scrollView", LayoutNodeType::ScrollView, true, kScrollProperties, {}},
    {"loadingBar", LayoutNodeType::LoadingBar, true, kBarProperties, {}},
    {"particle", LayoutNodeType::Particle, false, kParticleProperties, kFileRequired},
};

struct EnumShape {
    Shape shape;
    std::initializer_list<std::string_view> values;
};
// The words each shape accepts, compared exactly and with case. Their order here is the order in
// the error text.
const EnumShape kEnums[] = {
    {Shape::HAlign, {"left", "center", "right"}},          {Shape::VAlign, {"top", "center", "bottom"}},
    {Shape::ListDirection, {"vertical", "horizontal"}},    {Shape::ScrollDirection, {"vertical", "horizontal", "both"}},
    {Shape::BarDirection, {"leftToRight", "rightToLeft"}},
};

// Track properties and the shape of their key values.
constexpr Property kTrackProperties[] = {
    {"position", Shape::Pair}, {"scale", Shape::Scale},  {"rotation", Shape::Number}, {"opacity", Shape::Opacity},
    {"color", Shape::Color},   {"visible", Shape::Bool}, {"frame", Shape::String}};

bool isNumberArray(const json& value, std::size_t length) {
    return value.is_array() && value.size() == length &&
           std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

// The integer test comes first because get<int>() throws on a string or an object. A float is
// refused even when it is whole: 12 passes, 12.0 does not.
bool isChannel(const json& value) {
    return value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= kChannelMax;
}

// What a shape expects, for the error text; empty when the value fits.
std::string checkShape(Shape shape, const json& value) {
    switch (shape) {
        case Shape::Int:
            return value.is_number_integer() ? "" : "an integer";
        case Shape::Opacity:
            return isChannel(value) ? "" : "an integer 0..255";
        case Shape::Number:
            return value.is_number() ? "" : "a number";
        case Shape::Bool:
            return value.is_boolean() ? "" : "true or false";
        case Shape::String:
            return value.is_string() ? "" : "a string";
        case Shape::Pair:
            return isNumberArray(value, kPairLength) ? "" : "[x, y] of numbers";
        // One number stands beside the pair form, so 2 and [2, 2] both fit; [2] and [1, 2, 3] do
        // not.
        case Shape::Scale:
            return value.is_number() || isNumberArray(value, kPairLength) ? "" : "a number or [x, y]";
        case Shape::Color:
            return value.is_array() && value.size() == kColorLength &&
                           std::all_of(value.begin(), value.end(), isChannel)
                       ? ""
                       : "[r, g, b] of integers 0..255";
        // Exactly one key, so an object with both "frame" and "file" is refused. references()
        // depends on this: when "frame" is absent it reads "file" without looking. The contains()
        // tests must stay in front, since [] on a const object needs the key to exist.
        case Shape::Picture: {
            const bool ok = value.is_object() && value.size() == 1 &&
                            ((value.contains("frame") && value["frame"].is_string()) ||
                             (value.contains("file") && value["file"].is_string()));
            return ok ? "" : "a picture ({\"frame\": ...} or {\"file\": ...})";
        }
        case Shape::Background: {
            bool ok = value.is_object();
            // ok also guards the loop itself: it.key() throws on an iterator that does not belong
            // to an object, so a number or a list must not get inside. Both keys are optional, and
            // an empty object passes.
            for (auto it = value.begin(); ok && it != value.end(); ++it)
                ok = (it.key() == "color" && checkShape(Shape::Color, *it).empty()) ||
                     (it.key() == "opacity" && isChannel(*it));
            return ok ? "" : "{\"color\": [r, g, b], \"opacity\": 0..255}";
        }
        case Shape::Character:
            // Validity is tested before the length, so that characters are counted only in
            // well-formed text.
            return value.is_string() && utf8::isValid(value.get<std::string>()) &&
                           utf8::length(value.get<std::string>()) == 1
                       ? ""
                       : "one character";
        case Shape::Children:
            return value.is_array() ? "" : "a list of nodes";
        default:
            break;
    }
    // Only shapes without a case above arrive here. The text for a refused value grows as the
    // words are compared: for HAlign it ends as one of "left", "center", "right".
    for (const auto& entry : kEnums) {
        if (entry.shape != shape) continue;
        std::string expected;
        for (std::string_view v : entry.values) {
            if (value.is_string() && value.get<std::string>() == v) return "";
            expected += (expected.empty() ? "\"" : ", \"") + std::string(v) + "\"";
        }
        return "one of " + expected;
    }
    return "a known value";
}

// The pointer leads into the table that was passed in, so it stays good only as long as that
// table; the ones used here are static.
const Property* findProperty(std::span<const Property> table, std::string_view key) {
    const auto found = std::find_if(table.begin(), table.end(), [key](const Property& p) { return p.key == key; });
    return found == table.end() ? nullptr : &*found;
}

// Collects errors in the caller's list, which it holds by reference and which must outlive it.
// Each entry reads file, place, text.
class Checker {
public:
    Checker(std::string_view fileName, std::vector<std::string>& errors) : file_(fileName), errors_(errors) {}

    void error(std::string_view place, const std::string& text) {
        errors_.push_back(file_ + ": " + std::string(place) + ": " + text);
    }
    [[nodiscard]] std::size_t errorCount() const { return errors_.size(); }

    // Checks one node and, through recursion, everything below it. A description comes back even
    // after an error, so that siblings are still checked; parse() then throws the whole document
    // away. An empty parentPath means the root, which works because the path made for any node is
    // never empty.
    LayoutNodeDesc node(const json& value, const std::string& parentPath, std::size_t index) {
        LayoutNodeDesc desc;
        const std::string fallback = parentPath.empty() ? "root" : parentPath + "/#" + std::to_string(index);
        if (!value.is_object()) {
            error("node \"" + fallback + "\"", "must be an object");
            return desc;
        }
        // A name of the wrong type counts as no name here; the key loop below reports it by its
        // shape.
        desc.name = value.contains("name") && value["name"].is_string() ? value["name"].get<std::string>() : "";
        // The place shown in errors and references. An unnamed root is "root" and an unnamed child
        // gets its index: the second child of a root named "menu" becomes "menu/#1".
        desc.path = parentPath.empty()
                        ? (desc.name.empty() ? "root" : desc.name)
                        : parentPath + "/" + (desc.name.empty() ? "#" + std::to_string(index) : desc.name);
        const std::string place = "node \"" + desc.path + "\"";
        const TypeEntry* type = nullptr;
        if (!value.contains("type") || !value["type"].is_string()) {
            error(place, "\"type\" is missing");
        } else {
            const std::string name = value["type"].get<std::string>();
            for (const auto& entry : kTypes)
                if (entry.name == name) type = &entry;
            if (!type) error(place, "unknown type \"" + name + "\"");
        }
        // Without a known type there is no table to check the keys against, so the node's children
        // are not visited either. Tracks that point at them add "no such node" errors of their
        // own.
        if (!type) return desc;
        desc.type = type->type;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The shared tables are searched before the type's own. No key stands in two tables
            // that apply to the same type, so the order does not change which shape is found.
            const Property* property = findProperty(kCommonProperties, it.key());
            if (!property && type->widget) property = findProperty(kWidgetProperties, it.key());
            if (!property) property = findProperty(type->own, it.key());
            if (!property) {
                error(place, "unknown key \"" + it.key() + "\" for a " + std::string(type->name));
                continue;
            }
            if (const std::string expected = checkShape(property->shape, *it); !expected.empty())
                error(place, "\"" + it.key() + "\" must be " + expected);
        }
        for (std::string_view key : type->required)
            if (!key.empty() && !value.contains(key)) error(place, "\"" + std::string(key) + "\" is missing");
        // The properties are a copy of the node's JSON without the subtree, which lives in
        // desc.children instead. "type" and "name" stay in.
        desc.props = value;
        desc.props.erase("children");
        if (value.contains("children") && value["children"].is_array()) {
            // The index counts every entry of the list, also those that fail, so "#3" in an error
            // is the fourth entry in the file.
            std::size_t childIndex = 0;
            for (const auto& child : value["children"]) desc.children.push_back(node(child, desc.path, childIndex++));
        }
        return desc;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// Follows names down from the root, whose own name is not part of the path; an empty path is the
// root itself. "a/b" takes the child "a", then its child "b". Among siblings of one name the first
// wins. Steps are compared with names only, so the "#1" shown for an unnamed node in an error does
// not lead to it.
const LayoutNodeDesc* findPath(const LayoutNodeDesc& root, std::string_view path) {
    const LayoutNodeDesc* node = &root;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const auto found = std::find_if(node->children.begin(), node->children.end(),
                                        [step](const LayoutNodeDesc& c) { return c.name == step; });
        if (found == node->children.end()) return nullptr;
        node = &*found;
        // After the last step slash is npos, and npos + 1 would wrap to 0 and give the same step
        // again, so the end of the path is set explicitly.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

bool findAnywhere(const LayoutNodeDesc& node, std::string_view name) {
    if (node.name == name) return true;
    return std::any_of(node.children.begin(), node.children.end(),
                       [name](const LayoutNodeDesc& c) { return findAnywhere(c, name); });
}

}  // namespace

std::optional<LayoutDocument> LayoutDocument::parse(std::string_view text, std::string_view fileName,
                                                    std::vector<std::string>& errors) {
    Checker check(fileName, errors);
    // The caller's list may already hold errors from other files; only growth beyond this size
    // makes this parse fail.
    const std::size_t errorsBefore = errors.size();
    json data;
    try {
        // parse() throws on bad syntax. This and a top level that is not an object are the only
        // errors that end the work early; the rest are gathered so that one run shows as many as
        // it can.
        data = json::parse(text);
    } catch (const json::parse_error& failure) {
        check.error("document", std::string("not JSON: ") + failure.what());
        return std::nullopt;
    }
    if (!data.is_object()) {
        check.error("document", "must be an object");
        return std::nullopt;
    }
    LayoutDocument document;
    document.fileName_ = fileName;
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != "root" && it.key() != "sheets" && it.key() != "animations" && it.key() != "timeline")
            check.error("document", "unknown key \"" + it.key() + "\"");
    // With no "root" the tree stays a single default node, and the parts below are still checked
    // against it.
    if (!data.contains("root"))
        check.error("document", "\"root\" is missing");
    else
        document.root_ = check.node(data["root"], "", 0);
    if (data.contains("sheets")) {
        const json& sheets = data["sheets"];
        if (!sheets.is_array() ||
            !std::all_of(sheets.begin(), sheets.end(), [](const json& s) { return s.is_string(); }))
            check.error("document", "\"sheets\" must be a list of sprite sheet names");
        else
            for (const auto& sheet : sheets) document.sheets_.push_back(sheet.get<std::string>());
    }
    if (data.contains("animations")) {
        const json& animations = data["animations"];
        if (!animations.is_object()) check.error("document", "\"animations\" must be an object");
        // The is_object() test comes before the rest of the condition because key() may be used
        // only on an object's iterator; for another type the loop ends at once.
        for (auto it = animations.begin(); animations.is_object() && it != animations.end(); ++it) {
            const json& range = *it;
            // Both ends are required and nothing else may stand beside them. A range of one frame
            // is fine: 5 to 5 passes, 5 to 4 does not.
            const bool ok = range.is_object() && range.size() == 2 && range.contains("start") &&
                            range.contains("end") && range["start"].is_number_integer() &&
                            range["end"].is_number_integer() && range["start"].get<int>() >= 0 &&
                            range["start"].get<int>() <= range["end"].get<int>();
            if (!ok) {
                check.error("animation \"" + it.key() + "\"",
                            "must be {\"start\": frame, \"end\": frame} with start <= end");
                continue;
            }
            document.animations_[it.key()] = {range["start"].get<int>(), range["end"].get<int>()};
        }
    }
    if (data.contains("timeline")) {
        const json& tracks = data["timeline"];
        if (!tracks.is_array()) check.error("document", "\"timeline\" must be a list of tracks");
        std::size_t index = 0;
        // For a value that is not a list the error above is enough, and the loop runs over an
        // empty array. The choice yields a temporary, which the range-for keeps alive until the
        // loop ends.
        for (const auto& track : tracks.is_array() ? tracks : json::array()) {
            const std::string place = "timeline track " + std::to_string(index++);
            LayoutTrack parsed;
            if (!track.is_object() || !track.contains("property") || !track["property"].is_string() ||
                !track.contains("keys") || !track["keys"].is_array() ||
                (track.contains("node") && !track["node"].is_string())) {
                check.error(place, "must be {\"node\": path, \"property\": name, \"keys\": [...]}");
                continue;
            }
            // "node" is optional, and leaving it out means the root, since findPath takes an empty
            // path as the root. value() would throw on a "node" that is no string, which the test
            // above has ruled out.
            parsed.node = track.value("node", "");
            parsed.property = track["property"].get<std::string>();
            const std::string nodePlace = place + " (node \"" + parsed.node + "\")";
            // No continue here: the property and keys can be checked without the node, so their
            // errors show in the same run. An unknown property does end the track, as it gives no
            // shape to check values by.
            if (!findPath(document.root_, parsed.node)) check.error(nodePlace, "no such node in the layout");
            const Property* property = findProperty(kTrackProperties, parsed.property);
            if (!property) {
                check.error(nodePlace, "unknown property \"" + parsed.property + "\"");
                continue;
            }
            for (const auto& key : track["keys"]) {
                if (!key.is_object() || !key.contains("frame") || !key["frame"].is_number_integer() ||
                    !key.contains("value")) {
                    check.error(nodePlace, "a key must be {\"frame\": n, \"value\": v}");
                    continue;
                }
                if (const std::string expected = checkShape(property->shape, key["value"]); !expected.empty()) {
                    check.error(nodePlace, "\"" + parsed.property + "\" values must be " + expected);
                    continue;
                }
                parsed.keys.push_back({key["frame"].get<int>(), key["value"]});
            }
            // Keys may stand in any order in the file. The sort is stable, so keys on the same
            // frame keep their file order: frames 10, 0, 10 become 0, then the first 10, then the
            // second.
            std::stable_sort(parsed.keys.begin(), parsed.keys.end(),
                             [](const LayoutKeyFrame& a, const LayoutKeyFrame& b) { return a.frame < b.frame; });
            document.tracks_.push_back(std::move(parsed));
        }
    }
    // Entries skipped above each left an error, so a document with parts missing never gets out.
    if (errors.size() != errorsBefore) return std::nullopt;
    return document;
}

// With a slash the text is a path from below the root; without one it is a name looked for at any
// depth, the root included. So "b" finds a node that as a path would need "a/b".
bool LayoutDocument::hasNode(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(root_, nameOrPath) != nullptr;
    return findAnywhere(root_, nameOrPath);
}

// Lists sheets first, then nodes with each parent before its children, then the frames of timeline
// tracks. Nothing is merged: a picture used by two nodes appears twice, each time with its own
// place.
std::vector<LayoutReference> LayoutDocument::references() const {
    std::vector<LayoutReference> found;
    for (const auto& sheet : sheets_) found.push_back({LayoutReference::Kind::Sheet, sheet, "document"});
    // A std::function rather than auto, because the lambda has to call itself by name; it captures
    // walk by reference for that.
    std::function<void(const LayoutNodeDesc&)> walk = [&](const LayoutNodeDesc& node) {
        // These are all the keys that have Shape::Picture in the tables. A new picture key must be
        // added here too, or its files are not listed.
        for (const char* key : {"picture", "normal", "pressed", "disabled", "glyphs"}) {
            if (!node.props.contains(key)) continue;
            const json& picture = node.props[key];
            if (picture.contains("frame"))
                found.push_back({LayoutReference::Kind::Frame, picture["frame"].get<std::string>(), node.path});
            else
                found.push_back({LayoutReference::Kind::File, picture["file"].get<std::string>(), node.path});
        }
        // The same key means a different kind of font by node type, so the bitmap case is tested
        // first. An empty "font" on other nodes names no file and is passed over.
        if (node.props.contains("font") && node.type == LayoutNodeType::BitmapText)
            found.push_back({LayoutReference::Kind::BitmapFont, node.props["font"].get<std::string>(), node.path});
        else if (node.props.contains("font") && !node.props["font"].get<std::string>().empty())
            found.push_back({LayoutReference::Kind::Font, node.props["font"].get<std::string>(), node.path});
        // "file" is read without a contains() test because kFileRequired makes it mandatory for
        // this type.
        if (node.type == LayoutNodeType::Particle)
            found.push_back({LayoutReference::Kind::Particle, node.props["file"].get<std::string>(), node.path});
        for (const auto& child : node.children) walk(child);
    };
    walk(root_);
    // Only "frame" tracks name something to load. Their values were checked as strings in parse(),
    // so get<std::string>() does not throw here.
    for (const auto& track : tracks_)
        if (track.property == "frame")
            for (const auto& key : track.keys)
                found.push_back({LayoutReference::Kind::Frame, key.value.get<std::string>(),
                                 "timeline node \"" + track.node + "\""});
    return found;
}

}  // namespace engine
