/*
 * Turns a checked LayoutDocument into a tree of nodes. document() reads a resource, parses it and
 * keeps the result by name, while load() and loadFromText() both end in build(), which registers
 * the sprite sheets and hands the root desc to the recursive buildNode(). Each desc goes through
 * createNode() for the settings of its type, then applyCommon() for those that nodes share, and
 * only then is attached to its parent. The small JSON readers do not check shapes, so they depend
 * on LayoutDocument::parse() having refused bad values.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kTag = "LayoutLoader";

// A function-local static, so the map is built on first use. std::less<> lets document() search
// with a string_view without making a std::string for each lookup.
std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> documents;
    return documents;
}

// Reads elements 0 and 1 unchecked; the value must already be known to be an array of at least two
// numbers.
Vec2 pair(const json& value) { return Vec2(value[0].get<float>(), value[1].get<float>()); }
Size size(const json& value) { return Size(value[0].get<float>(), value[1].get<float>()); }
// get<std::uint8_t>() narrows without clamping (300 would turn into 44), so the range 0 to 255 has
// to be ensured before this point.
Color3B color(const json& value) {
    return {value[0].get<std::uint8_t>(), value[1].get<std::uint8_t>(), value[2].get<std::uint8_t>()};
}
// "frame" wins when both keys are present. Without it "file" must exist, because operator[] on a
// const json does not add a missing key.
Picture picture(const json& value) {
    if (value.contains("frame")) return Picture::frame(value["frame"].get<std::string>());
    return Picture::file(value["file"].get<std::string>());
}
// An absent key gives a default-constructed Picture, which lets a button without a "pressed"
// picture be created like any other.
Picture optionalPicture(const json& props, const char* key) {
    return props.contains(key) ? picture(props[key]) : Picture{};
}
// An absent key reads as empty text; a key holding something other than a string makes value()
// throw.
std::string text(const json& props, const char* key) { return props.value(key, std::string()); }

// Maps a string property to an enum through a small table searched in order. An absent key and a
// word that is not in the table both give the fallback: "hAlign": "center" gives Center, while no
// "hAlign" gives Left.
template <class Enum>
Enum enumValue(const json& props, const char* key, std::initializer_list<std::pair<std::string_view, Enum>> table,
               Enum fallback) {
    if (!props.contains(key)) return fallback;
    const std::string value = props[key].get<std::string>();
    for (const auto& [name, result] : table)
        if (name == value) return result;
    return fallback;
}

TextHAlignment hAlign(const json& props) {
    return enumValue(
        props, "hAlign",
        {{"left", TextHAlignment::Left}, {"center", TextHAlignment::Center}, {"right", TextHAlignment::Right}},
        TextHAlignment::Left);
}
TextVAlignment vAlign(const json& props) {
    return enumValue(
        props, "vAlign",
        {{"top", TextVAlignment::Top}, {"center", TextVAlignment::Center}, {"bottom", TextVAlignment::Bottom}},
        TextVAlignment::Top);
}

// Touches just the switches the layout names, so the view's own defaults stand for the others. It
// serves both ListView and ScrollView nodes.
void applyScroll(ScrollView& view, const json& props) {
    if (props.contains("bounce")) view.setBounceEnabled(props["bounce"].get<bool>());
    if (props.contains("scrollBar")) view.setScrollBarEnabled(props["scrollBar"].get<bool>());
}

// Makes the node for a desc and sets what belongs to its type alone; name, position and children
// come later. buildNode() dereferences the result at once, which is why the particle case swaps
// null for a plain Node. Keys read without contains() must be present in the desc.
Node* createNode(const LayoutNodeDesc& desc) {
    const json& p = desc.props;
    switch (desc.type) {
        case LayoutNodeType::Node:
            return Node::create();
        case LayoutNodeType::Sprite:
            return p.contains("picture") ? Sprite::createWithPicture(picture(p["picture"])) : Sprite::create();
        case LayoutNodeType::Image:
            return ImageView::create(optionalPicture(p, "picture"));
        case LayoutNodeType::Button: {
            Button* button = Button::create(optionalPicture(p, "normal"), optionalPicture(p, "pressed"),
                                            optionalPicture(p, "disabled"));
            if (p.contains("titleFont")) button->setTitleFontName(p["titleFont"].get<std::string>());
            if (p.contains("titleSize")) button->setTitleFontSize(p["titleSize"].get<float>());
            if (p.contains("titleColor")) button->setTitleColor(color(p["titleColor"]));
            if (p.contains("title")) button->setTitleText(p["title"].get<std::string>());
            if (p.contains("enabled")) button->setEnabled(p["enabled"].get<bool>());
            return button;
        }
        case LayoutNodeType::Text: {
            Text* widget = Text::create(text(p, "text"), text(p, "font"), p.value("fontSize", Text::kDefaultFontSize));
            widget->setTextHorizontalAlignment(hAlign(p));
            widget->setTextVerticalAlignment(vAlign(p));
            if (p.contains("size")) widget->setTextAreaSize(size(p["size"]));
            return widget;
        }
        case LayoutNodeType::BitmapText: {
            Label* label = Label::createWithBMFont(text(p, "font"), text(p, "text"));
            if (p.contains("fontSize")) label->setBMFontSize(p["fontSize"].get<float>());
            return label;
        }
        case LayoutNodeType::AtlasText: {
            // Decoding to UTF-32 makes the first character one code point even when it takes
            // several bytes in UTF-8. at(0) throws on an empty result, so "firstChar" must hold a
            // character.
            std::u32string first;
            (void)utf8::decode(p["firstChar"].get<std::string>(), first);
            const Size glyph = size(p["glyphSize"]);
            Label* label = Label::createWithCharMap(p["glyphs"].value("file", std::string()), glyph.width, glyph.height,
                                                    first.at(0));
            label->setString(text(p, "text"));
            return label;
        }
        case LayoutNodeType::Panel: {
            Panel* panel = Panel::create();
            if (p.contains("background")) {
                const json& background = p["background"];
                if (background.contains("color")) panel->setBackgroundColor(color(background["color"]));
                if (background.contains("opacity"))
                    panel->setBackgroundColorOpacity(background["opacity"].get<std::uint8_t>());
            }
            if (p.contains("picture")) panel->setBackgroundImage(picture(p["picture"]));
            if (p.contains("clip")) panel->setClippingEnabled(p["clip"].get<bool>());
            return panel;
        }
        case LayoutNodeType::ListView: {
            ListView* list = ListView::create();
            list->setDirection(enumValue(
                p, "direction", {{"vertical", ScrollDirection::Vertical}, {"horizontal", ScrollDirection::Horizontal}},
                ScrollDirection::Vertical));
            applyScroll(*list, p);
            if (p.contains("itemMargin")) list->setItemsMargin(p["itemMargin"].get<float>());
            return list;
        }
        case LayoutNodeType::ScrollView: {
            ScrollView* view = ScrollView::create();
            // "both" is accepted here but is not in the ListView table, where it would fall back
            // to vertical.
            view->setDirection(enumValue(p, "direction",
                                         {{"vertical", ScrollDirection::Vertical},
                                          {"horizontal", ScrollDirection::Horizontal},
                                          {"both", ScrollDirection::Both}},
                                         ScrollDirection::Vertical));
            applyScroll(*view, p);
            return view;
        }
        case LayoutNodeType::LoadingBar: {
            // The 0.f default makes value() return a float, so a whole number such as 50 is read
            // as 50.f, and a bar without "percent" starts at 0.
            LoadingBar* bar = LoadingBar::create(optionalPicture(p, "picture"), p.value("percent", 0.f));
            bar->setDirection(enumValue(
                p, "direction",
                {{"leftToRight", LoadingBarDirection::LeftToRight}, {"rightToLeft", LoadingBarDirection::RightToLeft}},
                LoadingBarDirection::LeftToRight));
            return bar;
        }
        case LayoutNodeType::Particle: {
            ParticleSystem* particles = ParticleSystem::create(p["file"].get<std::string>());
            // A missing particle file is logged by the system; an empty node keeps the tree's shape.
            return particles ? static_cast<Node*>(particles) : Node::create();
        }
    }
    // Reached only when the type matches no case. With no default label, compilers can warn when a
    // new LayoutNodeType is not handled above.
    return Node::create();
}

// Applies the properties that do not depend on the type. An absent key leaves the value the node
// was created with, so createNode() defaults survive.
void applyCommon(Node& node, const LayoutNodeDesc& desc) {
    const json& p = desc.props;
    node.setName(desc.name);
    if (p.contains("tag")) node.setTag(p["tag"].get<int>());
    if (p.contains("anchor")) node.setAnchorPoint(pair(p["anchor"]));
    // A text's size is its text area (set when it was made); every other node takes it as content size.
    if (p.contains("size") && desc.type != LayoutNodeType::Text) node.setContentSize(size(p["size"]));
    if (p.contains("position")) node.setPosition(pair(p["position"]));
    if (p.contains("scale")) {
        const json& scale = p["scale"];
        // One number scales both axes evenly; an array gives them separately, so 2 means 2 by 2
        // and [2, 0.5] means double width and half height.
        if (scale.is_number())
            node.setScale(scale.get<float>());
        else {
            node.setScaleX(scale[0].get<float>());
            node.setScaleY(scale[1].get<float>());
        }
    }
    if (p.contains("rotation")) node.setRotation(p["rotation"].get<float>());
    if (p.contains("visible")) node.setVisible(p["visible"].get<bool>());
    if (p.contains("opacity")) node.setOpacity(p["opacity"].get<std::uint8_t>());
    if (p.contains("color")) node.setColor(color(p["color"]));
    if (p.contains("z")) node.setLocalZOrder(p["z"].get<int>());
    if (p.contains("globalZ")) node.setGlobalZOrder(p["globalZ"].get<int>());
    if (p.contains("flipX")) node.setFlippedX(p["flipX"].get<bool>());
    // Touch belongs to Widget, so on other nodes the key has no effect.
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && p.contains("touchEnabled"))
        widget->setTouchEnabled(p["touchEnabled"].get<bool>());
}

// Builds a desc and, depth first, everything below it. A child is complete with its own subtree
// before its parent receives it, and children are added in file order.
Node* buildNode(const LayoutNodeDesc& desc) {
    Node* node = createNode(desc);
    // Must come before the node is handed to its parent: the parent's addChild() call passes
    // getLocalZOrder(), which is set from "z" here.
    applyCommon(*node, desc);
    // A ListView is also a ScrollView, so both casts succeed for a list. The list test therefore
    // has to come first below, or its children would go into the inner container without
    // pushBackCustomItem().
    auto* list = dynamic_cast<ListView*>(node);
    auto* scroll = dynamic_cast<ScrollView*>(node);
    for (const auto& childDesc : desc.children) {
        Node* child = buildNode(childDesc);
        if (list)
            list->pushBackCustomItem(child);
        else if (scroll)
            scroll->getInnerContainer()->addChild(child, child->getLocalZOrder());
        else
            node->addChild(child, child->getLocalZOrder());
    }
    // Applied after the children are in. Lists are left out, so an "innerSize" on a ListView is
    // not used.
    if (scroll && !list && desc.props.contains("innerSize"))
        scroll->setInnerContainerSize(size(desc.props["innerSize"]));
    return node;
}

}  // namespace

// Gives the cached document or reads and parses it. The result is shared and const, so trees and
// timelines made from one layout can use the same copy.
std::shared_ptr<const LayoutDocument> LayoutLoader::document(std::string_view name) {
    auto& documents = cache();
    if (auto found = documents.find(name); found != documents.end()) return found->second;
    const auto bytes = FileSystem::instance().readResource(name);
    if (!bytes) {
        Log::error(kTag, "layout \"%.*s\" not found", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    std::vector<std::string> errors;
    auto parsed = LayoutDocument::parse(*bytes, name, errors);
    for (const auto& error : errors) Log::error(kTag, "%s", error.c_str());
    // Failures are not cached: the next call for this name reads and parses the file again, and
    // logs its errors again.
    if (!parsed) return nullptr;
    auto shared = std::make_shared<const LayoutDocument>(std::move(*parsed));
    documents.emplace(std::string(name), shared);
    return shared;
}

Node* LayoutLoader::load(std::string_view name) {
    const auto parsed = document(name);
    return parsed ? build(*parsed) : nullptr;
}

// Bypasses the cache in both directions: the text is parsed on each call, and the result is never
// returned by document(), even under the same name.
Node* LayoutLoader::loadFromText(std::string_view text, std::string_view name) {
    std::vector<std::string> errors;
    const auto parsed = LayoutDocument::parse(text, name, errors);
    for (const auto& error : errors) Log::error(kTag, "%s", error.c_str());
    return parsed ? build(*parsed) : nullptr;
}

Node* LayoutLoader::build(const LayoutDocument& document) {
    // Sheets are registered before any node is made, so that pictures given by frame name can be
    // found while the tree is built.
    for (const auto& sheet : document.getSheets()) SpriteFrameCache::instance().addSheet(sheet);
    return buildNode(document.getRoot());
}

// Drops only the cache's own references. Whoever still holds a shared_ptr from document() keeps a
// valid document, and the next request reads the file again.
void LayoutLoader::clearCache() { cache().clear(); }

}  // namespace engine
